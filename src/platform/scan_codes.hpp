// The keys by their physical position: PC set-1 make codes, named for what a US keyboard has there.
#pragma once

#include <cstdint>

namespace platform {

// A grey key shares the code of its twin: the cursor block those of the keypad (Num7 is `home`), grey Enter and grey
// slash those of the main block, right Ctrl and Alt those of the left.
// clang-format off
enum class Scan : std::uint8_t {
    none = 0x00,
    esc = 0x01, digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9, digit0, minus, equals,
    backspace = 0x0E,
    tab = 0x0F, q, w, e, r, t, y, u, i, o, p, left_bracket, right_bracket, enter,
    ctrl = 0x1D, a, s, d, f, g, h, j, k, l, semicolon, quote, grave,
    left_shift = 0x2A, backslash, z, x, c, v, b, n, m, comma, period, slash, right_shift,
    num_star = 0x37, alt, space, caps_lock,
    f1 = 0x3B, f2, f3, f4, f5, f6, f7, f8, f9, f10,
    num_lock = 0x45, scroll_lock,
    home = 0x47, up, page_up, num_minus,
    left = 0x4B, num5, right, num_plus,
    end = 0x4F, down, page_down,
    ins = 0x52, del,
    iso_backslash = 0x56,  // the extra key beside the left Shift of European keyboards
    f11 = 0x57, f12,
};
// clang-format on

inline constexpr int kScanCodeCount = 128;

}  // namespace platform
