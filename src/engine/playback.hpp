// Starting, stopping, seeking and fading: the main program's side of the replay.
#pragma once

#include <optional>

namespace engine {

enum class tPLAY_STATUS { isPlaying, isPaused, isStopped };
inline constexpr tPLAY_STATUS isPlaying = tPLAY_STATUS::isPlaying;
inline constexpr tPLAY_STATUS isPaused = tPLAY_STATUS::isPaused;
inline constexpr tPLAY_STATUS isStopped = tPLAY_STATUS::isStopped;

inline tPLAY_STATUS play_status = isStopped;
// Keeps the timer from running the replay tick. A pause is this together with `isPaused`.
inline bool replay_forbidden = true;

// Where `start_playing` begins. `stop_playing` clears them.
inline std::optional<int> start_order;
inline std::optional<int> start_pattern;
inline std::optional<int> start_line;

inline bool play_nosync = false;  // the next seek jumps to its target without replaying the song up to it
inline bool calibrating = false;

// What the status display may draw
inline bool track_markers_active = false;    // only the track markers
inline bool instrument_test_active = false;  // nothing

// The chip's two depth switches as they stand, and register BDh as the last reset wrote it.
inline bool tremolo_depth = false;
inline bool vibrato_depth = false;
inline int bd_register_value = 0;

// Writes register BDh from `tremolo_depth`, `vibrato_depth` and `percussion_mode`, with the drums' keys off: an
// audition sounds with the depths that the song has reached.
void apply_current_depths();

// Resets the chip and clears the tracks for a song's start.
void init_player();
// Resets the chip and silences the tracks, which keep their state.
void reset_player();

// Starts nothing when the order list does not lead to the start.
void start_playing();
void stop_playing();

struct SeekOptions {
    bool mark_tracks = false;    // set `track_markers_active` meanwhile
    bool continue_past = false;  // go on when the target's order entry is reached beyond its line
};

// Moves playback to a line by replaying the song up to it in silence, so that every effect is in the state that it
// would have there. A stopped song plays from there; a paused one stays paused.
void calibrate_player(int order, int line, SeekOptions how = {});

enum class Fade { sound, sound_and_screen };

// Ends with `overall_volume` at 0: stop or seek next.
void fade_out_playback(Fade what = Fade::sound);

}  // namespace engine
