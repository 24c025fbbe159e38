/*
 * Holds the tables of the window's controls and carries out what changing each of them means for
 * the song and the player. Name and number fields write through their store functions, and press
 * handles Space for boxes, radio buttons and grids. Settings that affect the chip's channels
 * change between two player resets, and several values are copied to the running player only when
 * it is stopped. The track count and the four-operator pairs are adjusted together, so that a pair
 * that is on has both its tracks in the song.
 */
#include "tools/song_variables/fields.hpp"

#include <algorithm>

#include "base/strings.hpp"
#include "engine/clock.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "engine/song_queries.hpp"
#include "engine/tracks.hpp"
#include "engine/voice.hpp"
#include "workspace/pattern_rewrite.hpp"

namespace tools::song_variables {
namespace {

using namespace engine;

constexpr int kMaxByte = 0xFF;

bool stopped() { return play_status == isStopped; }

// The chip is silenced under the old layout of its channels, and then set up for the new one.
template <class Change>
void change_chip_layout(Change change) {
    reset_player();
    change();
    reset_player();
}

// Pairs count from 1 and bits from 0, so pair 3 has bit 2.
void set_pair(int pair, bool on) { base::BitField{pair - 1, 1}.set(songdata.track_4op_flags, on); }

void store_tempo(int value) {
    songdata.tempo = value;
    if (stopped()) tempo = value;
    // Must follow the assignment to the song's tempo, from which the limit is calculated. A new
    // tempo may allow less than the stored speed-up.
    limit_macro_speedup();
}

void store_speed(int value) {
    songdata.speed = value;
    if (stopped()) speed = value;
}

int max_macro_speedup() { return calc_max_speedup(songdata.tempo); }

void store_macro_speedup(int value) { songdata.macro_speedup = value; }

void store_pattern_length(int length) {
    // Lines count from 0: with a length of 32 the last line is 31, so a playing line of 32 or more
    // has to be moved.
    if (playing_line >= length) {
        // The line that is to be played next is gone, so the song goes on as after a pattern break.
        const workspace::PatternRewrite held;
        // Held until the end of this block, so that it covers the whole change of position.
        pattern_break = true;
        next_line = {};
        replay_ticks = last_row_tick;
        update_song_position();
    }
    songdata.patt_len = length;
}

void store_track_count(int count) {
    // Nothing would ever release the note of a track that is no longer played.
    for (int track = count + 1; track <= songdata.nm_tracks; ++track) reset_channel(track);
    songdata.nm_tracks = count;

    // Tracks beyond the melodic ones exist only in percussion mode. Lowering the count again does
    // not switch the mode off.
    if (count > kMelodicTracks && !percussion_mode) change_chip_layout([] { percussion_mode = true; });
    for (int pair = kTrackPairs; pair >= 1; --pair) {
        // A pair needs both its tracks. If its second track were 11, a count of 10 would switch it
        // off.
        if (count < fourop_second_tracks[pair] && is_pair_on(pair)) {
            change_chip_layout([pair] { set_pair(pair, false); });
        }
    }
}

void toggle_percussion() {
    change_chip_layout([] {
        percussion_mode = !percussion_mode;
        // Switching on opens all tracks; switching off cuts the count to the melodic ones but does
        // not raise a smaller count.
        songdata.nm_tracks = percussion_mode ? kTracks : std::min<int>(songdata.nm_tracks, kMelodicTracks);
    });
    if (stopped()) init_buffers();
}

void toggle_pair(int pair) {
    const bool on = !is_pair_on(pair);
    change_chip_layout([pair, on] {
        // The counterpart to store_track_count: a pair being switched on raises the count until
        // its second track is included. Switching it off leaves the count alone.
        if (on) songdata.nm_tracks = std::max<int>(songdata.nm_tracks, fourop_second_tracks[pair]);
        set_pair(pair, on);
    });
    if (stopped()) init_buffers();
}

void toggle_4op_volume(int pair) {
    // The pair counts as on if either track has the bit. So if just one has it, the first press
    // clears both, and the next sets both.
    const bool on = !has_4op_volume(pair);
    for (const int track : {fourop_first_tracks[pair], fourop_second_tracks[pair]}) {
        track_lock::kFourOpVolume.set(songdata.initial_lock_settings[track], on);
    }
}

// A track's locks count only while the song's switch for them is on, so these two turn it on.

void set_panning(int track, int column) {
    // Indexed by the grid's column, so the order here must match the order on the screen.
    constexpr Panning kPannings[kPanningColumns] = {kPanLeft, kPanCenter, kPanRight};
    track_lock::kPanning.set(songdata.initial_lock_settings[track], kPannings[column]);
    init_panning_lock = true;
}

void toggle_lock(int track, int column) {
    // Flips one bit and leaves the track's other locks alone. The song's switch is turned on below
    // even when the flip cleared the bit; the two slide columns have no such switch.
    songdata.initial_lock_settings[track] ^= kLockBits[column].mask();
    if (column == kVolumeColumn) init_volume_lock = true;
    if (column == kPeakColumn) init_peak_lock = true;
}

constexpr NameField kNameFields[] = {
    {kSongName, {2, 2}, songdata.song_name},
    {kComposer, {2, 4}, songdata.composer},
};

// Makes a plain function for each member, which fits the table's function pointer and reads the
// song at the time of the call. `always` does the same for a fixed limit.
template <auto member>
int stored() {
    return songdata.*member;
}

template <int limit>
int always() {
    return limit;
}

using Record = tFIXED_SONGDATA;

// Speed is shown and typed in hexadecimal, so its limit of 255 fits into two digits as FF. The
// speed-up has a limit that is calculated anew at each check, because it depends on the tempo.
constexpr NumberField kNumberFields[] = {
    {kTempo, {13, 9}, 4, 3, 10, stored<&Record::tempo>, always<kMaxByte>, store_tempo},
    {kSpeed, {13, 10}, 4, 2, 16, stored<&Record::speed>, always<kMaxByte>, store_speed},
    {kMacroSpeedup, {13, 11}, 4, 4, 10, stored<&Record::macro_speedup>, max_macro_speedup, store_macro_speedup},
    {kPatternLength, {19, 21}, 3, 3, 10, stored<&Record::patt_len>, always<kLines>, store_pattern_length},
    {kTrackCount, {19, 22}, 3, 2, 10, stored<&Record::nm_tracks>, always<kTracks>, store_track_count},
};

// The two buttons of a depth share one flag and differ in `choice`.
constexpr FlagControl kFlagControls[] = {
    {kResetSpeed, {27, 10}, restart_speed_update},
    {kVolumeLock, {3, 13}, init_volume_lock},
    {kPanningLock, {3, 14}, init_panning_lock},
    {kPeakLock, {3, 15}, init_peak_lock},
    {.position = kTremoloShallow, .at = {3, 18}, .flag = tremolo_depth_flag, .choice = false},
    {.position = kTremoloDeep, .at = {3, 19}, .flag = tremolo_depth_flag, .choice = true},
    {.position = kVibratoShallow, .at = {19, 18}, .flag = vibrato_depth_flag, .choice = false},
    {.position = kVibratoDeep, .at = {19, 19}, .flag = vibrato_depth_flag, .choice = true},
    {kPercussion, {3, 24}, percussion_mode},
    {kVolumeScaling, {3, 25}, volume_scaling},
};

}  // namespace

void NameField::store(std::string_view text) const {
    // Storing the same name would still wipe what a file had behind it, and that would count as a change.
    const std::string trimmed = base::trim_trailing_blanks(text);
    if (trimmed != name.view()) name = trimmed;
}

std::string NumberField::text() const { return base::Num2Str(value(), radix); }

std::span<const NameField> name_fields() { return kNameFields; }
std::span<const NumberField> number_fields() { return kNumberFields; }
std::span<const FlagControl> flag_controls() { return kFlagControls; }

bool has_4op_volume(int pair) {
    const auto& locks = songdata.initial_lock_settings;
    return track_lock::kFourOpVolume.get(locks[fourop_first_tracks[pair]] | locks[fourop_second_tracks[pair]]) != 0;
}

void press(const Focus& focus) {
    const int position = focus.position;
    // Percussion is in the flag table too, for its place and state, so it must be caught first.
    // The general branch would flip the flag without resetting the player or adjusting the track
    // count.
    if (position == kPercussion) {
        toggle_percussion();
    } else if (const FlagControl* control = find_control(flag_controls(), position)) {
        // A radio button sets its own value, so pressing it twice changes nothing more; a check
        // box has no choice and flips.
        control->flag = control->choice.value_or(!control->flag);
    } else if (kPairGrid.has(position)) {
        (focus.on_volume_box ? toggle_4op_volume : toggle_pair)(kPairGrid.row(position));
    } else if (kPanningGrid.has(position)) {
        set_panning(kPanningGrid.row(position), kPanningGrid.column(position));
    } else if (kLockGrid.has(position)) {
        toggle_lock(kLockGrid.row(position), kLockGrid.column(position));
    }
}

// With a limit of 4, a stored 6 becomes 4 and the answer is true; a stored 4 stays and the answer
// is false.
bool limit_macro_speedup() {
    const int limit = max_macro_speedup();
    if (songdata.macro_speedup <= limit) return false;
    songdata.macro_speedup = limit;
    return true;
}

}  // namespace tools::song_variables
