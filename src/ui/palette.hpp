// The colours of the text screen, their fades, and the screen saver that dims them.
#pragma once

#include <functional>

namespace ui {

// Starts with the configured colours faded out.
void set_text_palette();

// Waits for the retrace and shows the configured colours at `step` of `fade_steps` parts of their brightness.
void dim_palette(int step, int fade_steps);

// Fades from black to the configured colours, one step a retrace. `after_step` is called after every step. Does
// nothing unless the palette is faded out.
void fade_in(int fade_steps, const std::function<void()>& after_step = {});

// Fades to black in the same way. Does nothing if the palette is faded out already.
void fade_out(int fade_steps, const std::function<void()>& after_step = {});

// Dims the screen until a key is touched, and drops that key. Does nothing when `ssaver_time` is 0.
void screen_saver();

}  // namespace ui
