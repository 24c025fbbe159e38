// Message boxes with a row of buttons or with an input field.
//
// Every line of a text and every button ends with "$", and "~" highlights. The character between the first two "~" of a
// button is its hotkey: Dialog("FiLE EXiSTS$", "~O~VERWRiTE$~C~ANCEL$", " SAVE ").
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/line_editor.hpp"
#include "ui/window.hpp"

namespace ui {

struct tDIALOG_SETTING {
    std::string context;            // shown at the right end of the bottom border
    bool center_text = true;        // else the lines start at the left
    bool all_enabled = false;       // buttons without a hotkey can take the focus too
    bool cycle_moves = true;        // Left wraps from the first button to the last
    std::optional<Point> position;  // of the top left corner; centred if none
    KeyList terminate_keys = {kEsc, kEnter};

    // Called before every wait for a key, with the box and the button that has the focus.
    std::function<void(const Rect& box, int cur_item)> ext_proc;
};

struct DialogResult {
    int button = 1;  // the one with the focus, counted from 1, also after Esc
    Key keystroke = kNoKey;

    bool cancelled() const { return keystroke == kEsc; }
    bool chose(int wanted) const { return !cancelled() && button == wanted; }
};

DialogResult Dialog(std::string_view text, std::string_view buttons, std::string_view title, int start = 1,
                    const tDIALOG_SETTING& setting = {});

// A dialog with the one button OKAY.
void show_message(std::string_view text, std::string_view title);

// A dialog with the buttons YUP and NOPE. Esc is a no.
bool ask_yes_no(std::string_view text, std::string_view title);

// The text that asks before unsaved data of a kind, such as "SONG", is lost.
std::string losing_data_question(std::string_view what);

struct InputField {
    std::string text;
    int max_len = 255;
    int width = 50;              // the field grows with the box
    tINPUT_STR_SETTING setting;  // its terminate keys close the dialog
};

// A dialog with an input field in place of the buttons. The result has the edited text only after Enter, and else the
// offered one.
InputResult InputDialog(std::string_view text, const InputField& field, std::string_view title,
                        const tDIALOG_SETTING& setting = {});

}  // namespace ui
