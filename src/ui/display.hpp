// Shows the screen on the display: sets the video mode, draws the cells and the cursor as pixels, and pans a layout
// that is larger than the display.
#pragma once

namespace ui {

// True while the main loop runs. Only then are frames skipped as `fps_down_factor` says, and does the mouse pan.
inline bool main_loop_active = false;

// The mouse takes part in panning. The start-up sets it before the video mode.
inline bool mouse_present = false;

// Takes the geometry of the configured screen mode, opens the display with the configured colours, sets up the mouse
// and hides the cursor. The palette is left faded out (see fade_in). False if the display cannot be opened.
[[nodiscard]] bool set_screen_mode();

// Closes the display.
void leave_screen_mode();

// Shows the screen and sleeps until the next frame, or until a key comes.
void draw_screen();

// Shows the screen at once, whatever frames are to be skipped, and does not sleep: for the progress of long jobs.
void force_redraw();

// One pass of a loop that waits for something other than a queued key: the idle refresh, then draw_screen().
void idle_step();

}  // namespace ui
