// The conventions that dialogs, lists and the file selector share: "$" ends an entry, and "~X~" marks a hotkey.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// What stands for the hotkey of a label that has none.
inline constexpr char kNoHotkey = '~';

// The entries of a list in which each ends with "$". An empty or unfinished entry ends the list.
std::vector<std::string> split_entries(std::string_view list);

// The single character that a label's first "~" and the next enclose, in upper case.
char hotkey_of(std::string_view label);

// Whether a typed character is the hotkey.
bool is_hotkey(char typed, char hotkey);

// A name from a file as an item of a list: the characters that would switch colours give way to look-alikes.
std::string without_markup(std::string_view name);

// Shortens a text in the middle until it takes at most `width` cells.
std::string fit_to_width(std::string_view text, int width);

}  // namespace ui
