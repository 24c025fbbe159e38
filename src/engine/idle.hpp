// What keeps the tracker's screen alive while it waits for a key: the pacing of the live displays and their blinking.
#pragma once

#include <functional>
#include <string>

namespace engine {

inline bool status_blink_phase = false;
inline bool line_blink_phase = false;
inline bool fast_blink_phase = false;  // twice as fast as the others
inline int fast_blink_counter = 0;     // refreshes since it last changed

inline bool refresh_disabled = false;

enum class Blink { on = 1, off = 2 };

// A window installs these for as long as it is open.
inline std::function<void(Blink)> blink_hook;
inline std::function<void()> bpm_display_hook;
inline std::function<void()> window_refresh_hook;  // after all else is drawn

// The ten characters that tell `play_status`, with their blinking symbol.
std::string play_status_str();

// Redraws the live displays when they are due, about every `fps_down_factor` + 1 hundredths of a second. It does
// not wait.
void idle_refresh();

}  // namespace engine
