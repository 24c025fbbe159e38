// The line editor: one line of text, edited in place on the screen.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/strings.hpp"
#include "ui/keys.hpp"
#include "ui/screen.hpp"

namespace ui {

inline constexpr auto kAllChars = base::tCHARSET{}.with(0x20, 0xFF);
inline constexpr auto word_chars = base::tCHARSET{}.with('0', '9').with('A', 'Z').with('a', 'z').with("_");
// A field that accepts exactly one of these two sets is a number field: minus and plus step its value.
inline constexpr auto kDecimalChars = base::tCHARSET{}.with('0', '9');
inline constexpr auto kHexChars = kDecimalChars.with('A', 'F').with('a', 'f');

struct tINPUT_STR_SETTING {
    base::tCHARSET valid_chars = kAllChars;  // accepted from the keyboard
    int min_num = 0;                         // the limits of minus and plus
    int max_num = 4;

    int cur_pos = 1;              // where the cursor starts
    bool replace_initial = true;  // the first typed character replaces the offered text
    bool insert_mode = true;

    base::tCHARSET char_filter = base::display_charset;   // other characters are shown folded
    base::tCHARSET char_filter2 = base::display_charset;  // other characters are folded in the text, as the user types

    KeyList terminate_keys = {kEsc, kEnter};

    // Called with the current text on every pass, whether or not a key came.
    std::function<void(const std::string& cur_str)> ext_proc;
};

struct InputResult {
    std::string text;  // as edited, whichever key ended the input
    Key keystroke = kNoKey;
    int cur_pos = 1;
    bool insert_mode = true;
};

// Edits at most `max_len` characters in a field of `width` cells. The offered text has `attr_initial` until it is
// touched. The cursor stays visible afterwards.
InputResult InputStr(std::string_view text, int x, int y, int max_len, int width, Attr attr, Attr attr_initial,
                     const tINPUT_STR_SETTING& setting = {});

}  // namespace ui
