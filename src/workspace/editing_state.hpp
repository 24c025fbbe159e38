// What the musician has chosen to work on, and the modes that the editors are in. Every window may read these.
#pragma once

#include "ui/keys.hpp"

namespace workspace {

// The key that an editor acts on next, and with which it leaves: Enter for the other editor, Esc or F10 to quit.
inline ui::Key current_key = ui::kEnter;

inline constexpr int kOctaves = 8;
inline int current_octave = 4;
inline int current_instrument = 1;

// The highlighted items of the two lists, from 1.
inline int instrument_list_pos = 1;
inline int pattern_list_pos = 1;

// The pattern view follows playback.
inline bool tracing = false;

// Set by an audition, whose piano keys must not change the octave when Ctrl is touched.
inline bool ctrl_hotkeys_locked = false;

// Whether the beats are highlighted. A song with no rows per beat has none, whatever `mark_lines` says.
bool line_marking_active();

// Makes it the current instrument and the one that the list highlights.
void select_instrument(int instrument);

// Moves the song's macro speed-up by a step, as far as its tempo allows.
void step_macro_speedup(int step);

// Sends the cursors of the pattern editor, the order editor and the instrument list to the start of the song, and
// redraws the views.
void POSITIONS_reset();

}  // namespace workspace
