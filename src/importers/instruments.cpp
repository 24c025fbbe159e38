/*
 * Turns the bytes of a single instrument file into a `ForeignInstrument` and puts that into a slot
 * of the song. The extension selects a row of the importer table; its reader checks the length and
 * any signature, then hands the register bytes to a converter from register_orders.hpp. Readers
 * touch no song data, so a file can be converted without changing a slot until `store_instrument`
 * is called. The INS layout goes to every reader because they share one function type, but only
 * `read_ins` looks at it.
 */
#include "importers/instruments.hpp"

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "formats/names.hpp"
#include "importers/by_extension.hpp"
#include "importers/operator_fields.hpp"
#include "importers/register_orders.hpp"

namespace importers {
namespace {

using base::ByteReader;
using base::ByteView;
using base::trim_trailing_blanks;
using formats::LoadError;
using Result = formats::Loaded<ForeignInstrument>;

Result read_cif(ByteView file, InsLayout) {
    constexpr int kNameLength = 20;
    ByteReader in(file);
    if (!in.match("<CUD-FM-Instrument>\x1A")) return LoadError::corrupted;
    // The twelfth byte is read so that the name starts in the right place, but
    // `import_hsc_registers` uses only the first eleven.
    const ByteView registers = in.take(kHscInstrumentBytes);
    if (!in.ok()) return LoadError::corrupted;
    // The name may be cut short or missing.
    return ForeignInstrument{import_hsc_registers(registers), trim_trailing_blanks(in.text(kNameLength))};
}

Result read_fin(ByteView file, InsLayout) {
    ByteReader in(file);
    const auto record = in.record<FinRecord>();
    if (!in.ok()) return LoadError::corrupted;
    return ForeignInstrument{import_fin_instrument(record.registers), trim_trailing_blanks(text_of(record.name))};
}

// Whether the bytes can be in the standard order: its conversion would have no stray bits to drop.
bool correct_ins(ByteView file) {
    // Conversion drops waveform bits above the lowest two and the bits of the last register
    // outside feedback and connection. A waveform byte of 5 comes back as 1, so the comparison
    // fails and the file is not in this order.
    const engine::tFM_INST_DATA voice = import_standard_instrument(file).fm_data;
    return base::blocks_equal(base::bytes_of(voice), file.first(kRegisterBytes));
}

// With `by_size`, fewer than 12 bytes give zeros, exactly 12 give the standard or the HSC order,
// and 13 to 31 give SAT. A forced layout skips the test for short files, and the converters then
// count missing bytes as 0.
Result read_ins(ByteView file, InsLayout layout) {
    constexpr std::size_t kLargestFile = 31;
    if (file.size() > kLargestFile) return LoadError::unknown_type;
    if (layout == InsLayout::by_size) {
        // Too short for any of the orders: the file is taken, as an instrument of nothing but zeros.
        if (file.size() < kHscInstrumentBytes) return ForeignInstrument{};
        layout = file.size() == kHscInstrumentBytes ? InsLayout::hsc : InsLayout::sat;
        // Twelve bytes may fit both orders; the standard one wins, and HSC is the fallback.
        if (layout == InsLayout::hsc && correct_ins(file)) {
            return ForeignInstrument{import_standard_instrument(file)};
        }
    }
    return ForeignInstrument{layout == InsLayout::hsc ? import_hsc_instrument(file) : import_sat_instrument(file)};
}

Result read_sbi(ByteView file, InsLayout) {
    constexpr int kNameLength = 32;
    constexpr int kRecordBytes = 16;
    ByteReader in(file);
    if (!in.match("SBI\x1A")) return LoadError::corrupted;
    const std::string name = in.text(kNameLength);
    const ByteView registers = in.take(kRecordBytes);
    // Checked after the name, so unlike in a CIF file the name field and all 16 record bytes must
    // be there, though only eleven are converted.
    if (!in.ok()) return LoadError::corrupted;
    return ForeignInstrument{import_standard_instrument(registers), trim_trailing_blanks(name)};
}

// The names are those that `pack_operators` asks for; the order is the file's, because the record
// is read straight over the struct.
struct SgiOperator {
    std::uint8_t attack, decay, sustain, release, waveform, multiplier;
    std::uint8_t key_scale_level, level, key_scale_rate, tremolo, vibrato, sustaining;
};

struct SgiRecord {
    SgiOperator modulator, carrier;
    std::uint8_t feedback, connection;
};
static_assert(sizeof(SgiRecord) == 26);

engine::tZENKOVRA_INS import_sgi_instrument(const SgiRecord& record) {
    engine::tFM_INST_DATA voice = pack_operators(record.modulator, record.carrier);
    voice.mod_waveform = record.modulator.waveform;
    voice.car_waveform = record.carrier.waveform;
    voice.feedback_connection =
        engine::fm::kFeedback.bits(record.feedback) | engine::fm::kConnection.bits(record.connection);
    // Sent through the standard conversion to bring the waveforms into range: 6 becomes 2.
    return import_standard_instrument(base::bytes_of(voice));
}

Result read_sgi(ByteView file, InsLayout) {
    ByteReader in(file);
    const auto record = in.record<SgiRecord>();
    if (!in.ok()) return LoadError::corrupted;
    // With the flag off, `store_instrument` replaces the slot's percussion voice too.
    return ForeignInstrument{.instrument = import_sgi_instrument(record), .keeps_perc_voice = false};
}

constexpr InstrumentImporter kImporters[] = {
    {"cif", " CiF LOADER ", read_cif}, {"fin", " FiN LOADER ", read_fin}, {"ins", " iNS LOADER ", read_ins},
    {"sbi", " SBi LOADER ", read_sbi}, {"sgi", " SGi LOADER ", read_sgi},
};

}  // namespace

InsLayout configured_ins_layout() { return static_cast<InsLayout>(base::config.force_ins); }

const InstrumentImporter* find_instrument_importer(std::string_view extension) {
    return find_by_extension(kImporters, extension);
}

void store_instrument(engine::tFIXED_SONGDATA& data, int slot, const ForeignInstrument& foreign,
                      std::string_view path) {
    // Completed as a copy, because the old percussion voice must be fetched before the slot is
    // overwritten.
    engine::tZENKOVRA_INS instrument = foreign.instrument;
    if (foreign.keeps_perc_voice) instrument.perc_voice = data.instruments[slot].perc_voice;
    data.instruments[slot] = instrument;

    const std::string name = foreign.name.empty() ? formats::description_from_path(path) : foreign.name;
    engine::set_instrument_description(data, slot, name.substr(0, formats::kInstrumentDescriptionLength));
}

}  // namespace importers
