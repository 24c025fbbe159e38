// Muting and soloing tracks. The two tracks of a four-operator pair are one voice, and are switched together.
#pragma once

#include "ui/keys.hpp"

namespace workspace {

// The first track that has no digit of its own.
inline constexpr int kTenthTrack = 10;

// Alt with a digit, S or R, and the star. False for any other key.
bool handle_track_key(ui::Key key);

// Alt+0 could mean any of several tracks from the tenth on. With Shift it means the tenth.
bool high_track_is_ambiguous();
// The dialog that settles it, and switches the chosen track.
void ask_track_to_toggle();

// Does nothing to a track that the song lacks.
void toggle_track(int track);
void solo_cursor_track();

}  // namespace workspace
