/*
 * Turns three bank formats into one list of entries with instrument, names and use. Each reader
 * checks its header and then passes a function for one entry to `read_entries`, which handles the
 * limit and the end of the file. A bad header is an error, while damage further on gives a bank
 * that keeps its good entries and is marked. The readers are reached through a table searched by
 * extension, and an entry enters a song only through `store_bank_entry`.
 */
#include "importers/banks.hpp"

#include <algorithm>

#include "base/strings.hpp"
#include "importers/by_extension.hpp"
#include "importers/operator_fields.hpp"
#include "importers/register_orders.hpp"

namespace importers {
namespace {

using base::ByteReader;
using base::ByteView;
using base::LittleEndian;
using formats::LoadError;
using Result = formats::Loaded<Bank>;

constexpr int kShortNameBytes = 9;

// Cuts at the NUL before trimming, so that leftover bytes behind it do not get into the name.
std::string short_name(std::string_view field) { return base::TrimStr(base::cut_at_nul(field)); }

// Collects `read_entry(0)`, `read_entry(1)` and so on, until one of them runs off the end of the file.
template <class ReadEntry>
Bank read_entries(const ByteReader& in, int declared_entries, ReadEntry read_entry) {
    Bank bank{.declared_entries = declared_entries};
    // A bank that declares 5000 entries yields 4096 and is not damaged by that; `declared_entries`
    // still says 5000.
    for (int index = 0; index < std::min(declared_entries, kMaxBankEntries); ++index) {
        BankEntry entry = read_entry(index);
        // Checked after the entry is read, so the `read_entry` functions need no checks of their
        // own. The entry that ran off the end is dropped.
        if (!in.ok()) break;
        bank.entries.push_back(std::move(entry));
    }
    bank.damaged = !in.ok();
    return bank;
}

// BNK

struct BnkHeader {
    std::uint8_t major_version, minor_version;
    std::array<char, 6> signature;
    LittleEndian<std::uint16_t> entries_in_use, entries;
    LittleEndian<std::uint32_t> names_offset, instruments_offset;
    std::uint8_t reserved[8];
};
static_assert(sizeof(BnkHeader) == 28);

struct BnkName {
    LittleEndian<std::uint16_t> instrument_index;
    base::StoredBool in_use;
    std::array<char, kShortNameBytes> name;
};
static_assert(sizeof(BnkName) == 12);

// Each setting has a byte of its own here; `pack_operators` joins them into the chip's registers.
struct BnkOperator {
    std::uint8_t key_scale_level, multiplier, feedback, attack, sustain, sustaining, decay, release;
    std::uint8_t level, tremolo, vibrato, key_scale_rate, connection;
};

struct BnkInstrument {
    std::uint8_t percussive, voice_number;
    BnkOperator modulator, carrier;
    std::uint8_t modulator_waveform, carrier_waveform;
};
static_assert(sizeof(BnkInstrument) == 30);

engine::tZENKOVRA_INS import_instrument_from_data_record(const BnkInstrument& record) {
    engine::tFM_INST_DATA voice = pack_operators(record.modulator, record.carrier);
    // The waveforms are stored behind both operators, so they are not part of what
    // `pack_operators` gets.
    voice.mod_waveform = record.modulator_waveform;
    voice.car_waveform = record.carrier_waveform;
    // The bank's connection is 1 for FM, where the chip's is 0.
    voice.feedback_connection =
        engine::fm::kFeedback.bits(record.modulator.feedback) + (record.modulator.connection ^ 1);
    engine::tZENKOVRA_INS instrument = import_fin_instrument(base::bytes_of(voice));

    constexpr int kLastMelodicVoice = 5;
    // Voice 6 becomes drum 1 and voice 7 drum 2, while voices 0 to 5 give zero or less. Numbers
    // outside the drums leave `perc_voice` as the import set it.
    const int drum = record.voice_number - kLastMelodicVoice;
    if (drum >= engine::kBassDrum && drum <= engine::kHiHat) instrument.perc_voice = drum;
    return instrument;
}

VoiceKind voice_kind_of(const BnkInstrument& record) {
    switch (record.percussive) {
    case 0: return VoiceKind::melodic;
    case 1: return VoiceKind::percussion;
    // An odd value does not spoil the bank; the entry is merely listed as unknown.
    default: return VoiceKind::unknown;
    }
}

// Some programs write 0.0 into banks laid out as those of version 1.0.
bool is_known_bnk_version(const BnkHeader& header) {
    return header.minor_version == 0 && (header.major_version == 1 || header.major_version == 0);
}

Result read_bnk(ByteView file) {
    ByteReader in(file);
    const auto header = in.record<BnkHeader>();
    if (!in.ok()) return LoadError::corrupted;
    if (!is_known_bnk_version(header)) return LoadError::unknown_version;
    // More entries in use than there are in total cannot be right, so such a header is refused.
    if (text_of(header.signature) != "ADLIB-" || header.entries < header.entries_in_use) return LoadError::corrupted;

    return read_entries(in, header.entries, [&](int index) {
        // The names set the order of the list, and each points to its instrument by index. With
        // names at offset 28, the one with index 2 lies at 28 + 2 * 12 = 52.
        in.seek(header.names_offset + index * sizeof(BnkName));
        const auto name = in.record<BnkName>();
        in.seek(header.instruments_offset + name.instrument_index * sizeof(BnkInstrument));
        const auto record = in.record<BnkInstrument>();
        return BankEntry{.instrument = import_instrument_from_data_record(record),
                         .name = short_name(text_of(name.name)),
                         .voice_kind = voice_kind_of(record),
                         .in_use = name.in_use};
    });
}

// FIB

std::string unpadded(std::string_view field) { return base::TrimStr(base::trim_trailing_blanks(field)); }

std::string dos_name_of(const FinRecord& record) {
    constexpr std::size_t kLongestName = 8;
    const std::string file_name = unpadded(text_of(record.file_name));
    // "piano.ins" gives "PIANO". Without a dot `find` returns the largest value, so the limit of 8
    // applies and "longfilename" gives "LONGFILE".
    return base::Upper(base::TrimStr(file_name.substr(0, std::min(file_name.find('.'), kLongestName))));
}

Result read_fib(ByteView file) {
    constexpr std::string_view kSignature = "FIB\xF4";
    ByteReader in(file);
    if (!in.match(kSignature)) return LoadError::corrupted;
    const int count = in.u16();
    if (!in.ok()) return LoadError::corrupted;
    // Worked out from the declared count, since `read_entries` may stop at its limit well before
    // the last record.
    const std::size_t end_of_entries = in.position() + count * sizeof(FinRecord);

    Bank bank = read_entries(in, count, [&](int) {
        const auto record = in.record<FinRecord>();
        // Four waveforms only, unlike the same record in a file of its own.
        return BankEntry{.instrument = import_standard_instrument(record.registers),
                         .name = unpadded(text_of(record.name)),
                         .dos_name = dos_name_of(record),
                         .in_use = !base::block_is_zero(record.registers)};
    });
    in.seek(end_of_entries);
    // The signature is repeated behind the last record. If it is missing there, the entries stay
    // but the bank counts as damaged.
    if (!in.match(kSignature)) bank.damaged = true;
    return bank;
}

// IBK

Result read_ibk(ByteView file) {
    constexpr int kEntries = 128;
    constexpr int kRecordBytes = 16;
    ByteReader in(file);
    if (!in.match("IBK\x1A")) return LoadError::corrupted;
    // All records come first and all names after them, so two readers advance side by side. The
    // entry with index 3 has its record at 4 + 3 * 16 = 52 and its name at 4 + 2048 + 3 * 9 =
    // 2079.
    ByteReader records = in.take(kEntries * kRecordBytes);

    return read_entries(in, kEntries, [&](int) {
        const ByteView record = records.take(kRecordBytes);
        return BankEntry{.instrument = import_standard_instrument(record),
                         .name = short_name(in.text(kShortNameBytes)),
                         .in_use = !base::block_is_zero(record)};
    });
}

// `find_bank_importer` returns pointers into this table, so it must last as long as the program.
// Extensions are compared exactly.
constexpr BankImporter kImporters[] = {
    {"bnk", " BNK LOADER ", read_bnk},
    {"fib", " FiB LOADER ", read_fib},
    {"ibk", " iBK LOADER ", read_ibk},
};

}  // namespace

const BankImporter* find_bank_importer(std::string_view extension) { return find_by_extension(kImporters, extension); }

void store_bank_entry(engine::tFIXED_SONGDATA& data, int slot, const BankEntry& entry) {
    data.instruments[slot] = entry.instrument;
    // The file name stands in only for an empty name; outside FIB banks it is empty too, and so is
    // the description then.
    engine::set_instrument_description(data, slot, entry.name.empty() ? entry.dos_name : entry.name);
}

}  // namespace importers
