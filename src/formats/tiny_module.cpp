/*
 * Loads and saves tiny modules, which have a small header of fields followed by packed blocks. The
 * version decides whether the blocks go straight into the song or through an old record and its
 * importer; both paths end in `finish_song`. The writer produces the blocks in the order in which
 * the reader expects them, and leaves out instruments at the end and tables that hold nothing.
 */
#include <algorithm>

#include "engine/song_queries.hpp"
#include "formats/container.hpp"
#include "formats/module.hpp"
#include "formats/old/song.hpp"
#include "formats/pattern_groups.hpp"
#include "formats/song_setup.hpp"

namespace formats {
namespace {

using namespace engine;

// The header's fields. Earlier versions have only the first few; the others then read as zeros.
struct Fields {
    std::uint8_t pattern_count;
    std::uint8_t tempo;
    std::uint8_t speed;
    std::uint8_t song_flags;
    base::LittleEndian<std::uint16_t> patt_len;
    std::uint8_t nm_tracks;
    base::LittleEndian<std::uint16_t> macro_speedup;
    std::uint8_t track_4op_flags;
    PerTrack<std::uint8_t> initial_lock_settings;
};
// The header is copied as raw bytes: 10 bytes of single settings, then one for each of the 20
// tracks.
static_assert(sizeof(Fields) == 30);

// The order list is the last block before the patterns, however many of these a version has.
enum Block { kInstrumentBlock, kFmregBlock, kArpVibBlock, kDisabledColumnsBlock };

// With five fixed blocks the order list is block 4; with four it is block 3, the number that
// `kDisabledColumnsBlock` has in later versions.
int order_block(const Container& file) { return file.layout->fixed_blocks - 1; }

// What came with which version.
constexpr int kDisabledColumnsVersion = 11;
constexpr int kMessageBoardVersion = 12;
constexpr int kTimingVersion = 14;

// One byte for `rows_per_beat` and two for `tempo_finetune`.
constexpr std::size_t kTimingBytes = 3;
// Room for the block with everything that any version puts before the instruments.
constexpr std::size_t kLongestInstrumentBlock =
    kTimingBytes + sizeof(tINS_4OP_FLAGS) + sizeof(tMESSAGE_BOARD_DATA) + sizeof(PerInstrument<tZENKOVRA_INS>);

// The block has grown at its front: the newest fields come first, so the version must be known to
// find where the instruments begin.
bool read_instrument_block(const Container& file, tFIXED_SONGDATA& data) {
    base::Bytes buffer(kLongestInstrumentBlock);
    const UnpackedSize size = file.unpack(kInstrumentBlock, buffer);
    if (!size) return false;
    // Limited to the bytes that were really unpacked, so that the checks below notice a block that
    // ends too soon.
    base::ByteReader in(base::ByteView(buffer).first(*size));
    if (file.version >= kTimingVersion) {
        data.rows_per_beat = in.u8();
        data.tempo_finetune = static_cast<std::int16_t>(in.u16());
    }
    if (file.version >= kMessageBoardVersion) {
        data.ins_4op_flags = in.record<tINS_4OP_FLAGS>();
        data.message_board = in.record<tMESSAGE_BOARD_DATA>();
    }
    // The fields in front must be complete, whereas the list of instruments may be short.
    if (!in.ok()) return false;
    in.read(base::writable_bytes_of(data.instruments));
    // The writer stops after the last instrument it needs, so fewer than all slots are fine, but
    // bytes left over mean damage.
    return in.at_end();
}

// The counterpart of `read_instrument_block`: the order of the fields must be the same in both.
base::Bytes instrument_block(const tFIXED_SONGDATA& data, int instruments) {
    base::ByteWriter out;
    out.u8(data.rows_per_beat);
    out.record(data.tempo_finetune);
    out.record(data.ins_4op_flags);
    out.record(data.message_board);
    for (int i = 1; i <= instruments; ++i) out.record(data.instruments[i]);
    return out.release();
}

bool read_song(const Container& file, const Fields& fields, Song& song) {
    tFIXED_SONGDATA& data = song.data;
    data.tempo = fields.tempo;
    data.speed = fields.speed;
    data.song_flags = fields.song_flags;
    data.patt_len = fields.patt_len;
    data.nm_tracks = fields.nm_tracks;
    data.macro_speedup = fields.macro_speedup;
    data.track_4op_flags = fields.track_4op_flags;
    data.initial_lock_settings = fields.initial_lock_settings;
    // Must follow the copying of the flags and of the lock settings, which would otherwise
    // overwrite the locks set here.
    if (file.version < kTrackLocksVersion) apply_song_lock_flags(data);

    // Stops at the first damaged block, with the earlier ones already in the song. Before version
    // 11 there is no block of disabled columns, and reading one would hit another block.
    return read_instrument_block(file, data) && file.unpack_over(kFmregBlock, data.fmreg_tables) &&
           file.unpack_over(kArpVibBlock, data.arp_vib_tables) &&
           (file.version < kDisabledColumnsVersion || file.unpack_over(kDisabledColumnsBlock, data.dis_fmreg_cols)) &&
           file.unpack_over(order_block(file), data.pattern_order) && unpack_pattern_groups(file, song.patterns);
}

bool read_old_song(const Container& file, const Fields& fields, const ModuleOptions& options, Song& song) {
    // These files hold no names in their instrument block, so the names, the title and the
    // composer stay empty as set up here. Of the header, only tempo, speed and flags are taken
    // over.
    tOLD_FIXED_SONGDATA old_songdata = init_old_songdata();
    old_songdata.tempo = fields.tempo;
    old_songdata.speed = fields.speed;
    old_songdata.song_flags = fields.song_flags;
    return file.unpack_over(kInstrumentBlock, old_songdata.bank.instruments) &&
           file.unpack_over(order_block(file), old_songdata.pattern_order) &&
           import_old_song(old_songdata, file, options.adjust_tracks, song);
}

// An instrument whose whole sound is in its macro is in use as well.
int stored_instrument_count(const tFIXED_SONGDATA& data) {
    // Searches down from the last slot for a macro. If `count_instruments` gives 5 and slot 9 has
    // register data, the result is 9; with no macro above 5 it is 5. It is never below 1.
    const int at_least = std::max(1, count_instruments(data));
    int count = kInstruments;
    while (count > at_least && base::is_data_empty(data.fmreg_tables[count])) --count;
    return count;
}

base::ByteView unless_empty(base::ByteView block) { return base::block_is_zero(block) ? base::ByteView{} : block; }

}  // namespace

LoadResult read_q9t(base::ByteView bytes, const ModuleOptions& options, Song& song) {
    // Unlike a module, a tiny module lets the song play on until it has been found good.
    Loaded<Container> file = open_file(kQ9t, bytes);
    // The stage is capped at `recognised`, which relies on the order of the `LoadStage` values.
    if (!file) return LoadResult::failed(file.error(), std::min(file.result().stage, LoadStage::recognised));
    file->progress = options.progress;

    const auto fields = base::ByteReader(file->fields).record<Fields>();
    const bool good =
        file->version > kLastOldVersion ? read_song(*file, fields, song) : read_old_song(*file, fields, options, song);
    // By now the song may be partly overwritten, so after a failure its contents are not to be
    // relied on.
    if (!good) return LoadResult::failed(LoadError::corrupted, LoadStage::recognised);
    return finish_song(
        song.data, is_nine_track_version(file->version) ? ModuleFormat::early_tiny_module : ModuleFormat::tiny_module);
}

base::Bytes write_q9t(const tFIXED_SONGDATA& data, const tPATTERN_DATA& patterns, const ProgressCallback& progress) {
    const Fields fields = {
        .pattern_count = static_cast<std::uint8_t>(stored_pattern_count(patterns)),
        .tempo = data.tempo,
        .speed = data.speed,
        .song_flags = data.song_flags,
        .patt_len = data.patt_len,
        .nm_tracks = data.nm_tracks,
        .macro_speedup = data.macro_speedup,
        .track_4op_flags = data.track_4op_flags,
        .initial_lock_settings = data.initial_lock_settings,
    };
    // Sets the length of both the instrument list and the macro tables, so that no stored macro
    // lacks its instrument.
    const int instruments = stored_instrument_count(data);
    // Kept in a variable because `blocks` only refers to its bytes until the file is packed.
    const base::Bytes first_block = instrument_block(data, instruments);
    // The sequence must match `Block`, with the order list directly before the patterns.
    std::vector<base::ByteView> blocks = {
        first_block,
        unless_empty(base::bytes_of(data.fmreg_tables).first(instruments * sizeof(tREGISTER_TABLE))),
        unless_empty(base::bytes_of(data.arp_vib_tables)),
        unless_empty(base::bytes_of(data.dis_fmreg_cols)),
        base::bytes_of(data.pattern_order),
    };
    // Uses the count from the header, so that the header and the blocks agree.
    append_pattern_groups(blocks, patterns, fields.pattern_count);
    return pack_file(kQ9t, base::bytes_of(fields), blocks, progress);
}

}  // namespace formats
