/*
 * Splits "$" lists into entries, finds the hotkey between tildes, and makes names and long texts
 * fit for drawing as labels.
 */
#include "ui/markup.hpp"

#include "base/strings.hpp"
#include "ui/screen.hpp"

namespace ui {

std::vector<std::string> split_entries(std::string_view list) {
    std::vector<std::string> entries;
    for (auto end = list.find('$'); end != 0 && end != list.npos; end = list.find('$')) {
        entries.emplace_back(list.substr(0, end));
        list.remove_prefix(end + 1);
    }
    return entries;
}

char hotkey_of(std::string_view label) {
    const auto mark = label.find('~');
    // Just one character may stand between the marks: "~O~K" gives O, "~F1~" gives none.
    if (mark == label.npos || mark + 2 >= label.size() || label[mark + 2] != '~') return kNoHotkey;
    return base::to_upper(label[mark + 1]);
}

bool is_hotkey(char typed, char hotkey) { return typed >= ' ' && base::to_upper(typed) == hotkey; }

std::string without_markup(std::string_view name) {
    return base::ReplaceChar(base::ReplaceChar(name, '~', '-'), '`', '\'');
}

std::string fit_to_width(std::string_view text, int width) {
    // The marks take no cells, so `width` is raised by their number before the text is cut.
    const int markers = base::length(text) - CStrLen(text);
    return base::ShortenStrMiddle(text, width + markers);
}

}  // namespace ui
