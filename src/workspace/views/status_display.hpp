// The live parts of the main screen that tell how the song plays: the status box and the marks and meters of the
// tracks.
#pragma once

namespace workspace {

// The status box shows beats per minute and the timer's rate in place of speed, tempo and time.
inline bool show_bpm = false;

// For the keys that tune the timer: shows that readout, highlighted, for a moment from now.
void flash_bpm();

// Draws nothing during an audition.
void status_refresh();

// During a seek, which leaves no time for the refresh: these blank the song time, and show the order entry reached.
void show_seek_start();
void update_status();

}  // namespace workspace
