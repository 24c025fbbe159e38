// The window that both macro browsers have: a list, six rows of preview between two rules, and a line of notes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "browsers/macros/macro_source.hpp"
#include "ui/menu.hpp"
#include "ui/window.hpp"

namespace browsers {

ui::MenuColors macro_list_colors();

// " [12/255]", for the bottom border.
std::string count_label(int count);

// Shift with Ctrl+[ or Ctrl+] changes the macro speed-up. Says whether the key was one of those.
bool handle_speedup_key(ui::Key key);

// Open for as long as it lives.
class BrowserWindow {
public:
    struct Layout {
        std::string title;
        std::vector<std::string> header;  // the last line is as wide as the list
        int rows;
        std::string labels;  // for the bottom border, between the pair and the speed
    };

    BrowserWindow(const MacroSource& source, Layout layout);

    // For a list that fills the upper part. F1 ends it too, and Ctrl+Enter where the source allows the whole bank.
    ui::tMENU_SETTING list_setting(int start) const;

    // Redraws what follows the list's bar, the current instrument and the macro speed.
    void refresh(const ui::ListMenu& list) const;

    // A double line from border to border, or the given one.
    void draw_rule(int y, std::string_view line = {}) const;
    // On the right border.
    void draw_scroll_bar(int y, int length, int total, int position) const;

    int left() const { return box_.x1; }
    int width() const { return box_.x2 - box_.x1; }
    int upper_rule() const { return box_.y2 - kRowsBelowList + 1; }
    int preview_top() const { return upper_rule() + 1; }
    int lower_rule() const { return box_.y2 - 2; }
    int notes_row() const { return box_.y2 - 1; }

private:
    static constexpr int kRowsBelowList = 10;  // with the bottom border

    int header_lines() const { return static_cast<int>(layout_.header.size()); }
    int list_lines() const;
    std::string title() const;
    std::string bottom_labels() const;

    ui::Window window_;
    MacroBankLoading how_;
    Layout layout_;
    ui::Rect box_;
};

}  // namespace browsers
