/*
 * Runs boxes that hold the program until a key closes them. Dialog and InputDialog both let
 * draw_box size, place and draw everything but the last inner row, and pass it the width which
 * that row needs. Dialog then fills the row with a ButtonRow and loops over drawing, the caller's
 * hook and a key, while InputDialog leaves it to InputStr. The message and yes/no boxes are Dialog
 * with fixed buttons.
 */
#include "ui/dialog.hpp"

#include <algorithm>
#include <vector>

#include "base/settings.hpp"
#include "base/trace.hpp"
#include "ui/keyboard.hpp"
#include "ui/markup.hpp"

namespace ui {
namespace {

using base::colors;

constexpr int kMargins = 4;  // the border and a blank, on either side of the text

Attr on_dialog(int foreground) { return colors.dialog_background + foreground; }

// Undoes the sum in draw_box: a width of 20 at x = 10 gives x2 = 33, and 33 - 10 + 1 - 4 is 20
// again.
int inner_width(const Rect& box) { return box.x2 - box.x1 + 1 - kMargins; }

// Draws all of a dialog but its last row, which is to take at least `row_width` cells.
Rect draw_box(std::string_view text, std::string_view title, int row_width, const tDIALOG_SETTING& setting) {
    // A line may name a file, whose path can be wider than any screen.
    std::vector<std::string> lines = split_entries(text);
    for (std::string& line : lines) line = fit_to_width(line, geometry.hard_maxcol - kMargins - kShadowWidth);
    // Counts the text, the row for buttons or input, and the bottom border. Two lines give 4: text
    // on y + 1 and y + 2, buttons on y + 3, border on y + 4.
    const int height = static_cast<int>(lines.size()) + 2;
    int width = std::max(base::length(title), row_width);
    for (const std::string& line : lines) width = std::max(width, CStrLen(line));

    // The lower limit of 1 keeps the corner on the screen when the box is as large as the screen
    // or larger. A position from the caller is taken as it is.
    const auto [x, y] = setting.position.value_or(Point{std::max(half_up(geometry.hard_maxcol - width - kMargins), 1),
                                                        std::max(half_up(geometry.hard_maxln - height), 1)});
    const Rect box{x, y, x + width + kMargins - 1, y + height};
    Frame(box.x1, box.y1, box.x2, box.y2, on_dialog(colors.dialog_border), title, on_dialog(colors.dialog_title));

    const std::string context = fit_to_width(setting.context, width);
    // Ends one cell before the corner of the frame.
    ShowCStr(box.x2 - CStrLen(context), box.y2, context, on_dialog(colors.dialog_context),
             on_dialog(colors.dialog_context_dis));

    int row = y;
    for (const std::string& line : lines) {
        const int indent = setting.center_text ? (width - CStrLen(line)) / 2 : 0;
        ShowCStr(x + 2, ++row, base::repeat(' ', indent) + line, on_dialog(colors.dialog_text),
                 on_dialog(colors.dialog_hi_text));
    }
    return box;
}

// Numbers its buttons from 1, as DialogResult does. The focus moves only to selectable buttons,
// except that it starts on 1 and stays there if none is selectable.
class ButtonRow {
public:
    ButtonRow(std::string_view labels, const tDIALOG_SETTING& setting) : cycle_moves_(setting.cycle_moves) {
        for (const std::string& label : split_entries(labels)) {
            const char hotkey = hotkey_of(label);
            // A button without a hotkey is shown as disabled and passed over, unless the caller
            // enables all.
            buttons_.push_back({" " + label + " ", hotkey, setting.all_enabled || hotkey != kNoHotkey});
        }
    }

    int focus() const { return focus_; }

    int width() const {
        // One blank between neighbours: " YUP " and " NOPE " take 5 + 6 + 1 = 12 cells.
        int width = count() - 1;
        for (const Button& button : buttons_) width += CStrLen(button.text);
        return width;
    }

    void draw(const Rect& box) const {
        int x = box.x1 + 2 + (inner_width(box) - width()) / 2;
        for (int number = 1; number <= count(); ++number) {
            draw_button(number, x, box.y2 - 1);
            x += CStrLen(button(number).text) + 1;
        }
    }

    void start_on(int number) {
        number = std::max(std::min(number, count()), 1);
        // Looks to the left first, from the wanted button itself, and to the right only if nothing
        // there can take the focus. A start of 5 among three buttons begins at 3.
        if (!focus_nearest(number, -1)) focus_nearest(number, +1);
    }

    // Moves the focus as well as reporting the match, because Dialog returns the focus as the
    // chosen button.
    bool take_hotkey(char typed) {
        for (int number = 1; number <= count(); ++number) {
            if (!is_hotkey(typed, button(number).hotkey)) continue;
            focus_ = number;
            return true;
        }
        return false;
    }

    void navigate(Key key) {
        switch (key) {
        case kHome: focus_first(); break;
        case kEnd: focus_last(); break;
        case kLeft:
            // Left wraps only from button 1 and if cycle_moves_ is set, whereas Right wraps
            // regardless of that setting.
            if (!focus_nearest(focus_ - 1, -1) && focus_ == 1 && cycle_moves_) focus_last();
            break;
        case kRight:
            if (!focus_nearest(focus_ + 1, +1)) focus_first();
            break;
        }
    }

private:
    struct Button {
        std::string text;
        char hotkey;
        bool selectable;
    };

    int count() const { return static_cast<int>(buttons_.size()); }
    const Button& button(int number) const { return buttons_[number - 1]; }

    void draw_button(int number, int x, int y) const {
        const std::string& text = button(number).text;
        if (number == focus_) {
            ShowCStr(x, y, text, colors.dialog_sel_itm_bckg + colors.dialog_sel_itm,
                     colors.dialog_sel_itm_bckg + colors.dialog_sel_short);
        } else if (button(number).selectable) {
            ShowCStr(x, y, text, on_dialog(colors.dialog_item), on_dialog(colors.dialog_short));
        } else {
            ShowCStr(x, y, text, on_dialog(colors.dialog_item_dis), on_dialog(colors.dialog_item_dis));
        }
    }

    // Tests `from` itself first, so a caller that wants to move passes the neighbour. When it runs
    // off the row, it returns false and leaves the focus alone, which tells navigate to wrap.
    bool focus_nearest(int from, int direction) {
        for (int number = from; number >= 1 && number <= count(); number += direction) {
            if (!button(number).selectable) continue;
            focus_ = number;
            return true;
        }
        return false;
    }

    void focus_first() { focus_nearest(1, +1); }
    void focus_last() { focus_nearest(count(), -1); }

    std::vector<Button> buttons_;
    bool cycle_moves_;
    int focus_ = 1;
};

}  // namespace

DialogResult Dialog(std::string_view text, std::string_view buttons, std::string_view title, int start,
                    const tDIALOG_SETTING& setting) {
    base::trace("DIALOGIO:Dialog");
    const Window window;
    ButtonRow row(buttons, setting);
    row.start_on(start);
    const Rect box = draw_box(text, title, row.width(), setting);
    for (;;) {
        row.draw(box);
        // After drawing and before the wait, so the hook can draw over the box and sees the
        // current focus.
        if (setting.ext_proc) setting.ext_proc(box, row.focus());
        const Key key = getkey();
        // Terminate keys go first and leave the focus where it is, so Enter picks the focused
        // button. A hotkey moves the focus to its button and closes the dialog in the same step.
        if (key_in_list(key, setting.terminate_keys) || row.take_hotkey(character_of(key))) return {row.focus(), key};
        if (!modifier_pressed()) row.navigate(key);
    }
}

void show_message(std::string_view text, std::string_view title) { Dialog(text, "~O~KAY$", title); }

// The focus starts on YUP, so Enter alone means yes.
bool ask_yes_no(std::string_view text, std::string_view title) { return Dialog(text, "~Y~UP$~N~OPE$", title).chose(1); }

std::string losing_data_question(std::string_view what) {
    return "ALL UNSAVED " + std::string(what) + " DATA WiLL BE LOST$DO YOU WiSH TO CONTiNUE?$";
}

InputResult InputDialog(std::string_view text, const InputField& field, std::string_view title,
                        const tDIALOG_SETTING& setting) {
    base::trace("DIALOGIO:Dialog");
    const Window window;
    const Rect box = draw_box(text, title, field.width, setting);
    const int width = inner_width(box);
    // The field is as wide as the box, so the limit is raised to match: a max_len of 8 in a box
    // with 30 inner cells allows 30 characters.
    InputResult result = InputStr(field.text, box.x1 + 2, box.y2 - 1, std::max(field.max_len, width), width,
                                  colors.dialog_input_bckg + colors.dialog_input,
                                  colors.dialog_def_bckg + colors.dialog_def, field.setting);
    // The keystroke is kept, so the caller can still tell which key closed the dialog.
    if (result.keystroke != kEnter) result.text = field.text;
    return result;
}

}  // namespace ui
