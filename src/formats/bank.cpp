/*
 * Reads and writes the two bank formats, and copies bank entries into a song. Both readers go
 * through read_over_song, which copies the song, lets a block reader lay the file's content over
 * the copy and checks the result. The layout of the first block is spelled out in
 * instrument_block_size, read_instrument_block and instrument_block, so a change to one needs the
 * same change in the others. The put functions work in memory only, and those that touch the pair
 * flags update the markers afterwards.
 */
#include "formats/bank.hpp"

#include <algorithm>

#include "base/strings.hpp"
#include "engine/instrument_pairs.hpp"
#include "engine/song_check.hpp"
#include "formats/container.hpp"
#include "formats/names.hpp"
#include "formats/old/records.hpp"

namespace formats {
namespace {

using namespace engine;

// The values are block positions in the container, so they must follow the order in which
// write_q9w passes its blocks to pack_file.
enum Block { kInstrumentBlock, kArpVibBlock, kDisabledColumnsBlock };

// The first block of both formats holds the descriptions and the instruments, and then perhaps these.
struct Extras {
    bool fmreg_tables;
    bool pairs;
};

// From these versions on, the instrument block ends with the pair flags. Each format counts its
// own versions: a q9b of version 9 has no flags, while a q9w of version 3 has them.
constexpr int kBankPairsVersion = 10;
constexpr int kMacroBankPairsVersion = 3;

std::size_t instrument_block_size(Extras extras) {
    return kInstruments * (sizeof(Name) + sizeof(tZENKOVRA_INS) + (extras.fmreg_tables ? sizeof(tREGISTER_TABLE) : 0)) +
           (extras.pairs ? sizeof(tINS_4OP_FLAGS) : 0);
}

bool read_instrument_block(const Container& file, Extras extras, tFIXED_SONGDATA& bank) {
    base::Bytes payload(instrument_block_size(extras));
    // The size must match exactly, so a block whose extras differ from what the version implies is
    // refused before the bank is touched.
    if (file.unpack(kInstrumentBlock, payload) != payload.size()) return false;

    base::ByteReader in(payload);
    for (int i = 1; i <= kInstruments; ++i) set_instrument_description(bank, i, in.record<Name>().view());
    in.read(base::writable_bytes_of(bank.instruments));
    if (extras.fmreg_tables) in.read(base::writable_bytes_of(bank.fmreg_tables));
    if (extras.pairs) in.read(base::writable_bytes_of(bank.ins_4op_flags));
    return true;
}

base::Bytes instrument_block(const tFIXED_SONGDATA& song, Extras extras) {
    base::ByteWriter out;
    out.record(instrument_descriptions(song));
    out.record(song.instruments);
    if (extras.fmreg_tables) out.record(song.fmreg_tables);
    if (extras.pairs) out.record(song.ins_4op_flags);
    return out.release();
}

bool import_old_instruments(const Container& file, tFIXED_SONGDATA& bank) {
    OldBank old;
    if (!file.unpack_whole(kInstrumentBlock, old)) return false;
    // Only the first kOldInstruments entries are replaced; later ones stay as copied from the
    // song.
    for (int i = 1; i <= kOldInstruments; ++i) {
        const std::string_view name = old.instrument_names[i].view();
        set_instrument_description(bank, i, base::substring(name, kInstrumentPrefixLength + 1, kOldDescriptionLength));
        bank.instruments[i] = import_old_instrument(old.instruments[i], file.version);
    }
    return true;
}

bool read_bank_blocks(const Container& file, tFIXED_SONGDATA& bank) {
    if (file.version <= kLastOldVersion) return import_old_instruments(file, bank);
    return read_instrument_block(file, {.fmreg_tables = false, .pairs = file.version >= kBankPairsVersion}, bank);
}

bool read_macro_bank_blocks(const Container& file, tFIXED_SONGDATA& bank) {
    // The third block is optional. A file with two blocks has a count equal to
    // kDisabledColumnsBlock, so the unpacking is skipped and the columns stay zero.
    return read_instrument_block(file, {.fmreg_tables = true, .pairs = file.version >= kMacroBankPairsVersion}, bank) &&
           file.unpack_whole(kArpVibBlock, bank.arp_vib_tables) &&
           (file.block_count() <= kDisabledColumnsBlock ||
            file.unpack_whole(kDisabledColumnsBlock, bank.dis_fmreg_cols));
}

Loaded<Bank> read_over_song(const Loaded<Container>& file, const tFIXED_SONGDATA& song,
                            bool (*read_blocks)(const Container&, tFIXED_SONGDATA&)) {
    if (!file) return file.result();
    // The blocks are read into a copy, so a file that fails halfway leaves the song itself
    // unchanged.
    Bank bank = std::make_unique<tFIXED_SONGDATA>(song);
    // This has to come before the blocks are read, or it would wipe the columns that a q9w brings.
    base::zero(bank->dis_fmreg_cols);
    if (!read_blocks(*file, *bank)) return LoadError::corrupted;
    check_song(*bank);
    return bank;
}

std::string entry_description(const tFIXED_SONGDATA& bank, int entry) {
    return instrument_description(bank, entry).substr(0, kInstrumentDescriptionLength);
}

}  // namespace

Loaded<Bank> read_q9b(base::ByteView file, const tFIXED_SONGDATA& song) {
    return read_over_song(open_file(kQ9b, file), song, read_bank_blocks);
}

Loaded<Bank> read_q9w(base::ByteView file, const tFIXED_SONGDATA& song) {
    return read_over_song(open_file(kQ9w, file), song, read_macro_bank_blocks);
}

base::Bytes write_q9b(const tFIXED_SONGDATA& song) {
    const base::Bytes instruments = instrument_block(song, {.fmreg_tables = false, .pairs = true});
    return pack_file(kQ9b, {}, {instruments});
}

base::Bytes write_q9w(const tFIXED_SONGDATA& song, const ProgressCallback& progress) {
    const base::Bytes instruments = instrument_block(song, {.fmreg_tables = true, .pairs = true});
    return pack_file(kQ9w, {}, {instruments, base::bytes_of(song.arp_vib_tables), base::bytes_of(song.dis_fmreg_cols)},
                     progress);
}

int count_bank_instruments(const tFIXED_SONGDATA& bank) {
    // The description is trimmed first, so one made of blanks counts as none.
    const auto unused = [&](int entry) {
        return base::is_data_empty(bank.instruments[entry]) && base::TrimStr(entry_description(bank, entry)).empty();
    };
    // Counting down from the end keeps gaps: with only entries 1 and 5 in use the result is 5.
    int count = kInstruments;
    while (count > 0 && unused(count)) --count;
    return count;
}

void put_bank_instrument(tFIXED_SONGDATA& song, int slot, const tFIXED_SONGDATA& bank, int entry) {
    song.instruments[slot] = bank.instruments[entry];
    set_instrument_description(song, slot, entry_description(bank, entry));
}

void put_bank_pair(tFIXED_SONGDATA& song, int slot, const tFIXED_SONGDATA& bank, int entry) {
    // The pair needs a slot after its first, so slot kInstruments falls back by one. Only the slot
    // is limited: `entry` must have a successor of its own.
    const int first = std::min(slot, kInstruments - 1);
    put_bank_instrument(song, first, bank, entry);
    put_bank_instrument(song, first + 1, bank, entry + 1);
    add_4op_flag(song, first);
    update_4op_markers(song);
}

void put_bank(tFIXED_SONGDATA& song, const tFIXED_SONGDATA& bank, BankPairs pairs) {
    for (int i = 1; i <= kInstruments; ++i) put_bank_instrument(song, i, bank, i);
    // The song's flags and markers then stand as they were, even though the instruments under them
    // have changed.
    if (pairs == BankPairs::keep_the_songs) return;
    song.ins_4op_flags = bank.ins_4op_flags;
    update_4op_markers(song);
}

}  // namespace formats
