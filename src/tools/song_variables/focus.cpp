/*
 * Works out where the cursor goes in the song variables window. Focus::move notes the row it is
 * leaving, handles the step between a pair's own box and its volume box, and otherwise asks
 * target_of for the new position. That function answers the Alt shortcuts directly and takes the
 * other moves from a Neighbours record, built for the grid or field in which the position lies. A
 * move may lead to a track the song lacks, so Focus::settle has to run before the position is
 * used.
 */
#include "tools/song_variables/focus.hpp"

#include <algorithm>
#include <optional>

namespace tools::song_variables {
namespace {

using engine::songdata;
using namespace ui;

// The rows of the grids that were last visited, to which the cursor returns.
int last_track = 1;
// Both are shared by all Focus objects and outlast the window. They are not lowered when the song
// loses tracks; settle corrects the position that results.
int last_pair = 1;

constexpr int pair(int number) { return kPairGrid.cell(number); }
constexpr int left(int track) { return kPanningGrid.cell(track, kLeftColumn); }
constexpr int peak(int track) { return kLockGrid.cell(track, kPeakColumn); }

// 0 outside the two grids that have a row for each track.
int track_of(int position) {
    if (kPanningGrid.has(position)) return kPanningGrid.row(position);
    return kLockGrid.has(position) ? kLockGrid.row(position) : 0;
}

// A cell of a track's row if the song has that track, and else the other position.
int either(int cell, int otherwise) { return track_of(cell) <= songdata.nm_tracks ? cell : otherwise; }

// Tab and the shortcut land on the button that is set, so the two buttons act as one stop.
int chosen_tremolo() { return engine::tremolo_depth_flag ? kTremoloDeep : kTremoloShallow; }
int chosen_vibrato() { return engine::vibrato_depth_flag ? kVibratoDeep : kVibratoShallow; }

// Where the keys lead from a position. The text and number fields keep Left and Right for themselves.
struct Neighbours {
    // Left and Right may be absent, in which case move leaves the position as it is.
    int next, previous, up, down;
    std::optional<int> left = {}, right = {};
};

// Tab runs in a circle: through the fields to volume scaling, then to the last visited pair, the
// panning and the locks of the last visited track, and back to the song's name. Shift+Tab from the
// name therefore goes to that track's peak lock.
Neighbours field_neighbours(Position position) {
    const int tremolo = chosen_tremolo();
    const int vibrato = chosen_vibrato();
    // clang-format off
    switch (position) {
    //                            next             previous          up               down
    case kSongName:       return {kComposer,       peak(last_track), kVolumeScaling,  kComposer};
    case kComposer:       return {kTempo,          kSongName,        kSongName,       kTempo};
    case kTempo:          return {kSpeed,          kComposer,        kComposer,       kSpeed};
    case kSpeed:          return {kResetSpeed,     kTempo,           kTempo,          kMacroSpeedup};
    // Many sideways moves enter a track's row on the same height and need a substitute if the song
    // is too short. With 4 tracks, Right from here goes to the macro speed-up instead of to track
    // 5.
    case kResetSpeed:     return {kMacroSpeedup,   kSpeed,           kTempo,          kMacroSpeedup,
                                  kSpeed, either(left(5), kMacroSpeedup)};
    case kMacroSpeedup:   return {kVolumeLock,     kResetSpeed,      kSpeed,          kVolumeLock};
    case kVolumeLock:     return {kPanningLock,    kMacroSpeedup,    kMacroSpeedup,   kPanningLock,
                                  either(peak(7), kMacroSpeedup), pair(last_pair)};
    case kPanningLock:    return {kPeakLock,       kVolumeLock,      kVolumeLock,     kPeakLock,
                                  either(peak(8), pair(1)), pair(2)};
    // Tab goes to whichever tremolo button is set, but Down goes to the upper one, which is next
    // on the screen.
    case kPeakLock:       return {tremolo,         kPanningLock,     kPanningLock,    kTremoloShallow,
                                  either(peak(9), pair(2)), pair(3)};
    case kTremoloShallow: return {vibrato,         kPeakLock,        kPeakLock,       kTremoloDeep,
                                  either(peak(12), pair(5)), vibrato};
    case kTremoloDeep:    return {vibrato,         kPeakLock,        kTremoloShallow, kPatternLength,
                                  either(peak(13), pair(6)), kVibratoDeep};
    case kVibratoShallow: return {kPatternLength,  tremolo,          kPeakLock,       kVibratoDeep,
                                  kTremoloShallow, pair(6)};
    case kVibratoDeep:    return {kPatternLength,  kTremoloShallow,  kVibratoShallow, kPatternLength,
                                  kTremoloDeep, either(left(14), kPatternLength)};
    case kPatternLength:  return {kTrackCount,     vibrato,          kVibratoDeep,    kTrackCount};
    case kTrackCount:     return {kPercussion,     kPatternLength,   kPatternLength,  kPercussion};
    case kPercussion:     return {kVolumeScaling,  kTrackCount,      kTrackCount,     kVolumeScaling,
                                  either(peak(18), kTrackCount), either(left(19), kVolumeScaling)};
    // Leads to the return after the switch, so that the function returns a value whatever position
    // it is given.
    case kVolumeScaling:  break;
    }
    return                       {pair(last_pair), kPercussion,      kPercussion,     kSongName,
                                  either(peak(19), kPercussion), either(left(20), kSongName)};
    // clang-format on
}

Neighbours pair_neighbours(int number) {
    // Pair 1 stands beside track 8 and pair 6 beside track 13. In a song of 9 tracks, Right from
    // pair 2 reaches track 9, while pair 3 would need track 10 and goes on to pair 4.
    constexpr int kTracksAboveFirstPair = 7;
    constexpr base::Array1<int, engine::kTrackPairs> kRightWithoutTrack{kPanningLock, kPeakLock,       pair(4),
                                                                        pair(5),      kTremoloShallow, kTremoloDeep};
    // Pairs 4 and 5 have no field to their left, so Left goes back to the end of the row above:
    // the peak lock of track 10 or 11, or the pair above if that track is missing.
    const base::Array1<int, engine::kTrackPairs> on_the_left{
        kVolumeLock, kPanningLock, kPeakLock, either(peak(10), pair(3)), either(peak(11), pair(4)), kVibratoShallow};
    return {.next = kPanningGrid.cell(last_track, kCenterColumn),
            .previous = kVolumeScaling,
            .up = number > 1 ? pair(number - 1) : kMacroSpeedup,
            .down = number < engine::kTrackPairs ? pair(number + 1) : kTremoloDeep,
            .left = on_the_left[number],
            .right = either(left(number + kTracksAboveFirstPair), kRightWithoutTrack[number])};
}

// What stands before a track's row on the screen and what follows it, as one reads.
struct RowEnds {
    int before, after;
};

RowEnds ends_of_row(int track) {
    // One entry for each track in order, built on each call because the substitutes depend on the
    // track count. Track 3 has no field beside it: Left goes to the peak lock of track 2, and
    // Right goes on to the tempo.
    const RowEnds ends[engine::kTracks] = {
        {kComposer, either(left(2), kTempo)},
        {peak(1), either(left(3), kTempo)},
        {peak(2), kTempo},
        {kTempo, kSpeed},
        {kResetSpeed, kMacroSpeedup},
        {kMacroSpeedup, either(left(7), kVolumeLock)},
        {peak(6), kVolumeLock},
        {pair(1), kPanningLock},
        {pair(2), kPeakLock},
        {pair(3), pair(4)},
        {pair(4), pair(5)},
        {pair(5), kTremoloShallow},
        {pair(6), kTremoloDeep},
        {kVibratoDeep, either(left(15), kPatternLength)},
        {peak(14), kPatternLength},
        {kPatternLength, kTrackCount},
        {kTrackCount, either(left(18), kPercussion)},
        {peak(17), kPercussion},
        {kPercussion, kVolumeScaling},
        {kVolumeScaling, kSongName},
    };
    return ends[track - 1];
}

// The same column of another track; the song's tracks form a ring.
int vertical_neighbour(const Grid& grid, int position, int step) {
    // Rows count from 1, hence the shift by one before and after the remainder. Adding the track
    // count keeps the dividend from going negative: with 9 tracks, up from track 1 gives (0 - 1 +
    // 9) % 9 + 1 = 9, and down from track 9 gives 18 % 9 + 1 = 1. The count must not be 0, which
    // the field's lower limit of 1 ensures.
    const int track = (grid.row(position) - 1 + step + songdata.nm_tracks) % songdata.nm_tracks + 1;
    return grid.cell(track, grid.column(position));
}

Neighbours panning_neighbours(int position) {
    const int track = kPanningGrid.row(position);
    const int column = kPanningGrid.column(position);
    // The three columns are one setting, so Tab leaves them together, while Left and Right step
    // through them. Cells of a row have consecutive positions, which is why a step is one less or
    // one more; at the edges that would run into another row, so these have their own targets.
    return {.next = kLockGrid.cell(track),
            .previous = pair(last_pair),
            .up = vertical_neighbour(kPanningGrid, position, -1),
            .down = vertical_neighbour(kPanningGrid, position, +1),
            .left = column == kLeftColumn ? ends_of_row(track).before : position - 1,
            .right = column == kRightColumn ? kLockGrid.cell(track) : position + 1};
}

Neighbours lock_neighbours(int position) {
    const int track = kLockGrid.row(position);
    const bool first = kLockGrid.column(position) == kModulatorColumn;
    const bool last = kLockGrid.column(position) == kPeakColumn;
    // Unlike the panning, each lock is a setting of its own and so a stop for Tab. Going back from
    // the first one, Shift+Tab enters the panning at its centre, but Left enters it at the nearest
    // column.
    return {.next = last ? kSongName : position + 1,
            .previous = first ? kPanningGrid.cell(track, kCenterColumn) : position - 1,
            .up = vertical_neighbour(kLockGrid, position, -1),
            .down = vertical_neighbour(kLockGrid, position, +1),
            .left = first ? kPanningGrid.cell(track, kRightColumn) : position - 1,
            .right = last ? ends_of_row(track).after : position + 1};
}

Neighbours neighbours(int position) {
    if (kPanningGrid.has(position)) return panning_neighbours(position);
    if (kPairGrid.has(position)) return pair_neighbours(kPairGrid.row(position));
    if (kLockGrid.has(position)) return lock_neighbours(position);
    // The cast relies on the three grids having been ruled out above.
    return field_neighbours(static_cast<Position>(position));
}

std::optional<int> target_of(Key key, int position) {
    switch (key) {
    case kTab:
    case kEnter: return neighbours(position).next;
    case kShiftTab: return neighbours(position).previous;
    case kUp: return neighbours(position).up;
    case kDown: return neighbours(position).down;
    case kLeft: return neighbours(position).left;
    case kRight: return neighbours(position).right;

    case kAltN: return kSongName;
    case kAltE: return kComposer;
    case kAltT: return kTempo;
    case kAltS: return kSpeed;
    case kAltR: return kResetSpeed;
    case kAltD: return kMacroSpeedup;
    case kAltO: return kVolumeLock;
    case kAltI: return kPanningLock;
    case kAltA: return kPeakLock;
    case kAltL: return chosen_tremolo();
    case kAltB: return chosen_vibrato();
    case kAltH: return kPatternLength;
    case kAltF: return kTrackCount;
    case kAltX: return kPercussion;
    case kAltU: return kVolumeScaling;
    case kAltK: return pair(last_pair);
    // The remembered track may be gone by now. If it was 20 and the song has 9 tracks, this gives
    // row 20, and settle brings it to row 9.
    case kAltG: return kPanningGrid.cell(last_track, kCenterColumn);
    case kAltM: return kLockGrid.cell(last_track, kModulatorColumn);
    case kAltC: return kLockGrid.cell(last_track, kCarrierColumn);
    case kAltV: return kLockGrid.cell(last_track, kVolumeColumn);
    case kAltP: return kLockGrid.cell(last_track, kPeakColumn);
    // Keys such as Space, Esc and F1 have no target, so the focus stays put.
    default: return std::nullopt;
    }
}

}  // namespace

void Focus::move(Key key) {
    // Must happen before the position changes, since it is the row being left that is remembered;
    // target_of uses it already for this same key.
    if (track_of(position) != 0) last_track = track_of(position);
    if (kPairGrid.has(position)) {
        last_pair = kPairGrid.row(position);
        // From the pair's own box, Right enters the volume box if the pair is on; otherwise it
        // goes on to the neighbour. From the volume box, Left returns to the pair's box, and a
        // second Right moves on.
        const bool changes_box = on_volume_box ? key == kLeft : key == kRight && is_pair_on(last_pair);
        if (changes_box) {
            on_volume_box = !on_volume_box;
            return;
        }
    }

    position = target_of(key, position).value_or(position);
    // These keys arrive at the pair's own box. The arrows keep the flag: Down from the volume box
    // of one pair leads to that of the next, and after leaving to the right, Left comes back to
    // the volume box.
    const bool jumps = key == kTab || key == kEnter || key == kShiftTab || key == kAltK;
    if (kPairGrid.has(position) && jumps) on_volume_box = false;
}

void Focus::settle() {
    // The position may come from the position bank, so it is first forced into the range from the
    // first field to the last lock cell.
    position = std::clamp<int>(position, kSongName, kLockGrid.end() - 1);
    for (const Grid& grid : {kPanningGrid, kLockGrid}) {
        if (!grid.has(position)) continue;
        // The column is kept: the peak lock of track 12 becomes that of track 9 in a song of 9
        // tracks.
        position = grid.cell(std::min<int>(grid.row(position), songdata.nm_tracks), grid.column(position));
    }
    // The volume box can be entered only while its pair is on, so the focus falls back to the
    // pair's own box.
    if (kPairGrid.has(position) && !is_pair_on(kPairGrid.row(position))) on_volume_box = false;
}

}  // namespace tools::song_variables
