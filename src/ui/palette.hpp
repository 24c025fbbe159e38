// The colours of the text screen, their fades, and the screen saver that dims them.
#pragma once

#include <functional>

namespace ui {

// Sets the sixteen configured colours and keeps them for fade_in(); the display goes black at once.
void set_text_palette();

// Fades from black to the colours that the last fade-out left behind, one step a retrace. `after_step` is called after
// every step. Does nothing unless the palette is faded out.
void fade_in(int steps, const std::function<void()>& after_step = {});

// Fades to black in the same way. Does nothing if the palette is faded out already.
void fade_out(int steps, const std::function<void()>& after_step = {});

// Dims the screen until a key is touched, and drops that key. Does nothing when `ssaver_time` is 0.
void screen_saver();

}  // namespace ui
