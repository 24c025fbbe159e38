/*
 * Builds a current song from an old record and the packed pattern groups of its file. The record
 * is converted first, since the last pass over a nine-track song follows the order list that it
 * brings. The version then chooses between nine and eighteen tracks; both ways share one loop,
 * which unpacks a group and hands its patterns to a converter.
 */
#include "formats/old/song.hpp"

#include <algorithm>

#include "base/strings.hpp"
#include "formats/old/events.hpp"
#include "formats/song_setup.hpp"

namespace formats {
namespace {

using namespace engine;

void import_old_songdata(const tOLD_FIXED_SONGDATA& old, int version, tFIXED_SONGDATA& data) {
    data.song_name = old.song_name;
    data.composer = old.composer;
    for (int i = 1; i <= kOldInstruments; ++i) {
        const std::string_view name = old.bank.instrument_names[i].view();
        // The stored name has its label in front, and only the text behind that goes into the
        // description.
        set_instrument_description(data, i, base::substring(name, kInstrumentPrefixLength + 1));
        data.instruments[i] = import_old_instrument(old.bank.instruments[i], version);
    }
    data.pattern_order = old.pattern_order;
    data.tempo = old.tempo;
    data.speed = old.speed;
    data.song_flags = old.song_flags;
    // Reads `data.song_flags`, so the flags must be copied before this.
    apply_song_lock_flags(data);
}

// Calls `convert(old_pattern, pattern)` for the patterns of every stored group. What a short group lacks is empty.
template <class Group>
bool import_old_patterns(const Container& file, tPATTERN_DATA& patterns, auto convert) {
    // Groups are counted from the first block after the fixed ones: with 2 fixed blocks and 16
    // patterns to a group, block 3 begins at pattern 16.
    const int first_block = file.layout->fixed_blocks;
    for (int block = first_block; block < file.block_count(); ++block) {
        // Cleared anew for each block, or a short one would repeat patterns of the group before
        // it.
        Group group{};
        if (!file.unpack_over(block, group)) return false;
        const int first_pattern = (block - first_block) * file.layout->patterns_per_group;
        const int count = std::min(file.layout->patterns_per_group, file.pattern_count());
        for (int i = 0; i < count; ++i) convert(group[i], patterns[first_pattern + i]);
    }
    return true;
}

bool import_old_patterns_9ch(const Container& file, Song& song) {
    // One state for all groups, so a switch in one pattern still holds in the next stored one.
    OldCarrierMode old_carrier_mode{};
    const auto convert = [&](const NineTrackPattern& old, Pattern& pattern) {
        import_old_pattern(old, pattern, old_carrier_mode, ModeSwitches::mark);
    };
    if (!import_old_patterns<tOLD_VARIABLE_DATA1>(file, song.patterns, convert)) return false;
    fix_old_effect_states(song, file.pattern_count());
    return true;
}

bool import_old_patterns_18ch(const Container& file, Song& song) {
    const auto convert = [](const EighteenTrackPattern& old, Pattern& pattern) { import_old_pattern(old, pattern); };
    return import_old_patterns<tOLD_VARIABLE_DATA2>(file, song.patterns, convert);
}

}  // namespace

tOLD_FIXED_SONGDATA init_old_songdata() {
    tOLD_FIXED_SONGDATA old{};
    // Where a stored order list is short, the remaining entries stay jumps.
    old.pattern_order.fill(kOrderJump);
    return old;
}

bool import_old_song(const tOLD_FIXED_SONGDATA& old, const Container& file, bool adjust_tracks, Song& song) {
    import_old_songdata(old, file.version, song.data);
    song.data.patt_len = kOldLines;
    // The old record has no track count, so `nm_tracks` still has the value that the caller's song
    // came with.
    fit_track_count(song.data, old_track_count(file.version), adjust_tracks);
    return is_nine_track_version(file.version) ? import_old_patterns_9ch(file, song)
                                               : import_old_patterns_18ch(file, song);
}

}  // namespace formats
