// The keyboard as a PC has it: an interrupt for every press, repeat and release, and behind it the BIOS, which keeps
// the shift flags and a queue of key codes.
//
// Keys arrive only during the waits of machine.hpp, and in turns. Presses that came together arrive together; what
// follows them is held back until the program has emptied the queue and found it empty (or cleared it). So whoever
// takes a key still finds that key and its modifiers held, however fast it was typed.
#pragma once

#include <cstdint>

#include "platform/scan_codes.hpp"

namespace platform {

// Scan code times 256 plus character (code page 437), as the enhanced BIOS gives it, except that grey keys give the
// codes of their twins: 011Bh Esc, 1C0Dh either Enter, 4800h either Up, 2E03h Ctrl+C, 2E00h Alt+C, 4737h Num7.
using KeyCode = std::uint16_t;

struct KeyEvent {
    Scan key = Scan::none;
    bool pressed = false;  // true for a repeat too

    bool operator==(const KeyEvent&) const = default;
};

enum class KeyRoute { to_queue, swallowed };

// Called for every event before the BIOS sees it. A swallowed press gives no key code; the shift flags follow it all
// the same. Null for none.
void set_keyboard_interrupt(KeyRoute (*handler)(KeyEvent));

// What the keyboard's data port holds.
KeyEvent last_key_event();

struct ShiftFlags {
    bool left_shift = false;
    bool right_shift = false;
    bool ctrl = false;
    bool alt = false;
    bool scroll_lock = false;
    bool num_lock = false;
    bool caps_lock = false;
};
ShiftFlags shift_flags();

// The queue. None of these waits, except read_key(), which idles until there is a key.
bool key_waiting();
KeyCode read_key();
int waiting_key_count();
void clear_key_queue();

// `rate` is 0 (30 a second) to 31 (2 a second); `delay` is 0 (250 ms) to 3 (one second).
void set_typematic(int rate, int delay);

// From the moment the user asks to close the window until the request is acknowledged, the queue is never empty and
// gives only Esc. That leaves every open dialog; whoever asks the quit question acknowledges first.
bool close_requested();
void acknowledge_close_request();

}  // namespace platform
