// Reading keys. The keyboard handler keeps the table of held keys and lets the global hotkeys act; the key loops take
// key codes from the queue, and the screen stays alive while they wait.
//
// When the user closes the program's window, every read gives Esc at once, so that each open window closes in turn,
// until the quit question calls end_close_request(). The same holds while `quit_program` is set.
#pragma once

#include <functional>
#include <optional>

#include "ui/keys.hpp"

namespace ui {

// Set once the user has confirmed that the program is to end.
inline bool quit_program = false;

// Called by the keyboard handler at every press, repeat and release, before the table of held keys takes it in.
inline std::function<void()> process_global_keys;

// While set, keys only show as held and are never queued.
inline bool swallow_all_keys = false;

// Installs the handler and sets the configured key repeat.
void keyboard_init();
void keyboard_done();

// Waits for a key. The screen saver may start meanwhile.
Key getkey();

// One idle step, which sleeps unless a key waits; then whether one does.
bool keypressed();

// For loops that have work of their own between keys: one idle step, then the key if one waits. The screen saver may
// start if none does.
std::optional<Key> poll_key();

// For long jobs: keeps the screen alive at almost no cost in time, and takes a key if one waits.
std::optional<Key> take_waiting_key();

// Some commands are punctuation, which each national layout has on other keys. This finds them by their character
// alone. The reads above do so too, but leave the piano its keys.
Key as_punctuation_command(Key key);

// Lets reads wait for the keyboard again after the program's window was closed. The quit question calls it first.
void end_close_request();

// Whether every read gives Esc at once: the window has been closed and the quit question is still to come, or
// `quit_program` is set. A loop that Esc does not leave, such as a question asked again for each of many events,
// ends by this, or it would go on without a key for as long as it has anything to ask.
bool every_read_gives_esc();

// Drops the waiting keys.
void keyboard_reset_buffer();
// Drops them only if more than two have piled up behind a slow key loop.
void keyboard_reset_buffer_alt();

// Idles until F11 and F12 are both up.
void wait_until_key_released();

bool key_is_down(Scan scan);

bool left_shift_pressed();
bool right_shift_pressed();
bool shift_pressed();
bool ctrl_pressed();
bool alt_pressed();
// Shift, Ctrl or Alt.
bool modifier_pressed();
bool ctrl_tab_pressed();
// Shift is held for a letter or digit that does not need it, as the digits of the top row do on some layouts.
bool needlessly_shifted(Key key);

bool num_lock_active();

}  // namespace ui
