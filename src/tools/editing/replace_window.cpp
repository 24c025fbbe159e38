/*
 * Edits the two masks, the prompt option and the scope of a replacement. A single number, pos_,
 * says where the cursor is, and both the drawing and the choice of key handler follow from it. On
 * the screen the order is find mask, replace mask, check box and scopes, and Tab goes round in
 * that order. Each key changes the caller's replacement directly, so Esc withholds only the
 * go-ahead and does not undo the edits.
 */
#include "tools/editing/replace_window.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "base/trace.hpp"
#include "ui/keyboard.hpp"
#include "ui/window.hpp"
#include "workspace/attributes.hpp"
#include "workspace/help.hpp"
#include "workspace/position_bank.hpp"

namespace tools {
namespace {

using base::colors;
using namespace ui;
using namespace workspace;

constexpr int kWindowWidth = 38, kWindowHeight = 10;
constexpr int kFindRow = 2, kReplaceRow = 5, kPromptRow = 7, kScopesRow = 9;

// The cursor's positions: the columns of both masks, then the rest.
constexpr int kColumns = EventMask::kColumns;
// With 11 columns the find mask has positions 1 to 11 and the replace mask 12 to 22. The scopes
// are 23 and the check box 24, the reverse of their order on the screen, which is why a step past
// the last cell needs correcting.
constexpr int kFindStart = 1, kReplaceStart = kFindStart + kColumns, kLastCell = 2 * kColumns;
constexpr int kScopes = kLastCell + 1, kPromptBox = kScopes + 1;

constexpr char kPositionKey[] = "?replace_window?pos";
constexpr char kColumnKey[] = "?replace_window?posfx";

// The column in which the cursor last left a mask, and to which it returns.
int remembered_column() { return std::clamp(get_bank_position(kColumnKey), 1, kColumns); }

// From the mask's left edge: a blank parts the fields.
int cell_offset(int column) {
    // Column 4 follows one finished field and lands at offset 3 + 1 = 4; column 11 follows three
    // and lands at 10 + 3 = 13.
    const auto before = [&](MaskField field) { return field.end() <= column; };
    return column - 1 +
           static_cast<int>(std::count_if(std::begin(EventMask::kFields), std::end(EventMask::kFields), before));
}

class ReplaceWindow {
public:
    explicit ReplaceWindow(Replacement& replacement) : replacement_(replacement) { draw_frame(); }

    bool run() {
        for (;;) {
            draw_contents();
            const Key key = getkey();
            if (key == kEnter || key == kEsc) return key == kEnter;
            take_key(key);
            // Stored after every key but the closing one, so the next window opens where the
            // cursor last stood.
            add_bank_position(kPositionKey, kAnyTag, pos_);
        }
    }

private:
    bool in_find() const { return pos_ < kReplaceStart; }
    bool in_masks() const { return pos_ <= kLastCell; }
    bool in_replace() const { return in_masks() && !in_find(); }
    // Position 14 gives (14 - 1) % 11 + 1 = 3. The result has a meaning only inside the masks.
    int column() const { return (pos_ - 1) % kColumns + 1; }
    // Outside the masks, the one that replaces.
    EventMask& mask() { return in_find() ? replacement_.find : replacement_.replace; }

    void draw_frame() { corner_ = centered_frame(kWindowWidth, kWindowHeight, " REPLACE "); }

    void draw_mask(int row, const std::string& caption, const EventMask& mask, Focus focus) const {
        const int x = corner_.x + 2;
        ShowStr(x, corner_.y + row - 1, caption, caption_attr(focus));
        for (const MaskField field : EventMask::kFields) {
            ShowStr(x + cell_offset(field.first), corner_.y + row, mask.text(field),
                    colors.dialog_input_bckg + colors.dialog_input);
        }
    }

    void draw_contents() const {
        base::trace("ZNKVEXTN:REPLACE:refresh");
        const auto [x, y] = corner_;
        const std::string fields = std::string("NOTE,iNSTRUMENT,FX N") + glyph::kLowDot + "1/N" + glyph::kLowDot + '2';
        draw_mask(kFindRow, fields + " TO FiND", replacement_.find, focus_if(in_find()));
        draw_mask(kReplaceRow, "NEW " + fields, replacement_.replace, focus_if(in_replace()));

        ShowStr(x + 2, y + kPromptRow,
                std::string("[") + (replacement_.prompt ? glyph::kCheck : ' ') + "] PROMPT ON REPLACE",
                caption_attr(focus_if(pos_ == kPromptBox)));
        ShowStr(x + 1, y + kScopesRow - 1, base::repeat(glyph::kDashedHorizontal, kWindowWidth - 1),
                on_dialog(colors.dialog_context_dis));
        replacement_.scopes.draw(x + 2, y + kScopesRow, focus_if(pos_ == kScopes));
        place_cursor();
    }

    void place_cursor() const {
        // The row of scopes has no single cell for a text cursor; it shows its focus by colour.
        if (pos_ == kScopes) return HideCursor();
        if (pos_ == kPromptBox) {
            SetCursorPos(corner_.x + 3, corner_.y + kPromptRow);
        } else {
            SetCursorPos(corner_.x + 2 + cell_offset(column()), corner_.y + (in_find() ? kFindRow : kReplaceRow));
        }
        ShowCursor();
    }

    void show_help() {
        window_.move2screen();
        Help("replace_dialog");
        draw_frame();
    }

    void clear_masks() {
        // A fresh mask is all wildcards. From the check box or the scopes this empties the replace
        // mask, and Shift empties both.
        mask() = {};
        if (shift_pressed()) replacement_.find = replacement_.replace = {};
    }

    void leave_mask_for(int pos) {
        // Has to come before pos_ changes, because column() is worked out from it.
        add_bank_position(kColumnKey, kAnyTag, column());
        pos_ = pos;
    }

    // From position 20, column 9, this adds 12 - 9 and reaches 23, the scopes, which
    // take_replace_key then turns into the check box.
    void skip_field() { pos_ += EventMask::field_at(column()).end() - column(); }

    // The replace mask is followed by the check box.
    void avoid_scopes() {
        if (pos_ == kScopes) pos_ = kPromptBox;
    }

    void take_key(Key key) {
        // These keys work at every position, so they are handled before the position is looked at.
        switch (key) {
        case kF1: return show_help();
        case kCtrlBackspace: return clear_masks();
        case kCtrlW: return std::swap(replacement_.find, replacement_.replace);
        }
        if (pos_ == kScopes) return take_scope_key(key);
        if (pos_ == kPromptBox) return take_prompt_key(key);
        in_find() ? take_find_key(key) : take_replace_key(key);
    }

    void take_find_key(Key key) {
        switch (key) {
        case kTab:
        // Keeps the column: position 3 goes to 14, the third column of the other mask.
        case kDown: return leave_mask_for(pos_ + kColumns);
        case kShiftTab:
        case kUp: return leave_mask_for(kScopes);
        // Has to be caught here, since take_mask_key would step to position 0.
        case kLeft: return pos_ == kFindStart ? leave_mask_for(kScopes) : take_mask_key(key);
        default: return take_mask_key(key);
        }
    }

    void take_replace_key(Key key) {
        switch (key) {
        case kTab: return leave_mask_for(kPromptBox);
        case kShiftTab:
        case kUp: return leave_mask_for(pos_ - kColumns);
        case kCtrlN:
            mask().set_clearing(EventMask::field_at(column()));
            skip_field();
            break;
        default: take_mask_key(key); break;
        }
        avoid_scopes();
    }

    // Steps by one without checking the bounds; the callers deal with both ends. Between the masks
    // the cursor simply walks across, from 11 to 12 and back.
    void take_mask_key(Key key) {
        switch (key) {
        case kLeft: --pos_; break;
        case kRight: ++pos_; break;
        case kHome: pos_ -= column() - 1; break;
        case kEnd: pos_ += kColumns - column(); break;
        case kDel: mask().erase(column()); break;
        case kBackspace: erase_backwards(); break;
        case kCtrlK: enter_key_off(); break;
        default:
            // Typing in the last column of the find mask goes on into the replace mask, but at
            // position 22 the cursor stays put instead of leaving the masks.
            if (mask().type(column(), character_of(key))) pos_ = std::min(pos_ + 1, kLastCell);
            break;
        }
    }

    void erase_backwards() {
        // From the replace mask's first column, Backspace only steps back into the find mask and
        // erases nothing there. At position 1 it cannot step back and erases column 1.
        const bool leaves_mask = pos_ == kReplaceStart;
        pos_ = std::max(pos_ - 1, kFindStart);
        if (!leaves_mask) mask().erase(column());
    }

    void enter_key_off() {
        // Ignored outside the three note columns, as a key-off takes up the whole note field.
        if (column() >= EventMask::kNote.end()) return;
        mask().set_key_off();
        skip_field();
    }

    void take_scope_key(Key key) {
        switch (key) {
        case kTab:
        case kDown: pos_ = remembered_column(); break;
        case kShiftTab:
        case kUp: pos_ = kPromptBox; break;
        default: replacement_.scopes.navigate(key); break;
        }
    }

    void take_prompt_key(Key key) {
        switch (key) {
        case kSpace: replacement_.prompt = !replacement_.prompt; break;
        case kTab:
        case kRight:
        case kDown: pos_ = kScopes; break;
        case kShiftTab:
        // The remembered column counts within a mask, so 3 becomes position 14 in the replace
        // mask. From the scopes it is used as it is, which leads to the find mask.
        case kUp: pos_ = kColumns + remembered_column(); break;
        case kLeft: pos_ = kLastCell; break;
        }
    }

    Replacement& replacement_;
    Window window_;
    Point corner_;
    // The clamp keeps a number from the bank within the positions that the key handlers know, 1 to
    // 24.
    int pos_ = std::clamp(get_bank_position(kPositionKey), kFindStart, kPromptBox);
};

}  // namespace

bool edit_replacement(Replacement& replacement) {
    replacement.scopes.drop_lost_block();
    // The window is a temporary and is gone before the caller goes on, so any questions about
    // single events appear after it has closed.
    return ReplaceWindow(replacement).run();
}

}  // namespace tools
