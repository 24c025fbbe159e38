// The song position and the replay tick that moves it.
#pragma once

#include <cstdint>
#include <optional>

#include "base/array1.hpp"

namespace engine {

inline int playing_order = 0;
inline int playing_pattern = 0;
inline int playing_line = 0;

struct PatternLine {
    int pattern = 0;
    int line = 0;

    friend bool operator==(const PatternLine&, const PatternLine&) = default;
};

// The lines last left, the newest first; none where the song has not yet played that many.
inline base::Array1<std::optional<PatternLine>, 9> play_pos_history{};

// Ways of playing
inline bool repeat_pattern = false;
inline bool play_single_pattern = false;  // `playing_pattern`, whatever the order list says
inline bool play_single_line = false;     // a tick plays the whole line, and the position stays
inline bool fast_forward = false;         // a line on every interrupt; the tracker's ends by itself after a stretch
inline bool rewind = false;               // the same, backwards; say `engine::rewind`, for the C library has one too
inline bool debug_play_mode = false;      // lines are played only while `space_held` and not `debug_hold`
inline bool space_held = false;
inline bool debug_hold = false;

// Step playback is on and may not advance.
inline bool stepping_halted() { return debug_play_mode && (!space_held || debug_hold); }

// Where playback goes when a line breaks off its pattern. As it is made, to the top of the next order entry.
struct NextLine {
    enum class Kind { next_order, position_jump, pattern_loop };

    Kind kind = Kind::next_order;
    int line = 0;   // of the next order entry
    int order = 0;  // of a position jump
    int track = 0;  // whose loop it is
};

inline bool pattern_break = false;
inline NextLine next_line;
inline bool pattern_break_seen = false;  // since a seek last looked

inline bool pattern_delay = false;
inline int pattern_delay_count = 0;

// A line is due when `speed` - 1 ticks have been counted since the last one.
inline std::int64_t replay_ticks = 0;
inline std::int64_t last_row_tick = 0;

// On the first line of the first order entry that plays.
bool at_song_start();

// The times that the order list or a jump has brought playback back to the song's start, since the program began,
// and the order entry that it last came from. A loop within a pattern is not counted.
struct SongWraps {
    int count = 0;
    int from_order = 0;
};
inline SongWraps song_wraps;

// Forgets any pending break or delay, and counts ticks and time from zero.
void reset_sequencer();

// Moves `playing_order` on to an entry that holds a pattern. Where the jumps form a cycle it stops playback and
// returns false.
bool calc_order_jump();

// The step that follows a line.
void update_song_position();

// One replay tick.
void _poll_proc();

}  // namespace engine
