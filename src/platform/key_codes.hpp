// The BIOS's translation of a key press into a key code.
#pragma once

#include <optional>

#include "platform/keyboard.hpp"

namespace platform {

struct Locks {
    bool scroll = false;
    bool num = false;
    bool caps = false;
};

// A key event as a back end reports it.
struct HostKey {
    Scan key = Scan::none;
    bool pressed = true;
    bool grey = false;              // the cursor block's twin of a keypad key, or the keypad's twin of Enter or slash
    std::optional<char> character;  // what the user's layout makes of it, 0 for a dead key; else a US layout holds
    std::optional<Locks> locks;     // where the host keeps them; else the lock keys toggle them
};

// Nothing for the shift and lock keys, and for the chords that the BIOS has no code for, such as Ctrl+1.
std::optional<KeyCode> key_code(const HostKey& press, const ShiftFlags& flags);

// The printable character on a key of the main block of a US keyboard; 0 for the other keys.
char us_character(Scan key);
char us_shifted_character(Scan key);

bool is_modifier(Scan key);

}  // namespace platform
