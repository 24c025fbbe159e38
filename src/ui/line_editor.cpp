/*
 * Lets the user edit one line of text in a field on the screen and returns it with the key that
 * ended the input. InputStr() builds an editor for one call; its loop draws, takes a key if one
 * waits, applies it and hands the text to the caller's callback. Positions count from 1, and
 * move_to() alone places the cursor, scrolling the text to suit.
 */
#include "ui/line_editor.hpp"

#include <algorithm>

#include "base/settings.hpp"
#include "base/trace.hpp"
#include "ui/cursor.hpp"
#include "ui/glyphs.hpp"
#include "ui/keyboard.hpp"

namespace ui {
namespace {

constexpr char kReplacement = '_';
constexpr Attr kBrightWhite = 0x0F;

struct Field {
    Point at;
    int max_len;
    int width;
    Attr attr;
    Attr attr_initial;
};

class LineEditor {
public:
    LineEditor(std::string_view text, const Field& field, const tINPUT_STR_SETTING& setting)
        : field_(field),
          setting_(setting),
          text_(base::substring(text, 1, field.max_len)),
          touched_(!setting.replace_initial),
          insert_(setting.insert_mode) {
        // With a width of 10, a `cur_pos` of 20 is first cut to 10. For "abc" that is still beyond
        // place 4, so the cursor starts on the c.
        const int wanted = std::min(setting.cur_pos, field.width);
        move_to(wanted > length() + 1 ? length() : wanted);
    }

    InputResult run() {
        set_cursor_shape();
        for (;;) {
            draw();
            const Key key = keypressed() ? getkey() : kNoKey;
            // An ending key is not applied to the text, even one that edit() knows, such as Tab.
            const bool done = key_in_list(key, setting_.terminate_keys);
            if (key != kNoKey && !done) handle(key);
            if (setting_.ext_proc) setting_.ext_proc(text_);
            keyboard_reset_buffer_alt();
            if (done) return {text_, key, pos_, insert_};
        }
    }

private:
    int length() const { return base::length(text_); }
    bool in_word(int pos) const { return pos <= length() && word_chars.contains(text_[pos - 1]); }
    // The cursor may stand behind the text only while there is room there.
    int last_pos() const { return std::max(field_.width, field_.max_len) > length() ? length() + 1 : length(); }

    void set_cursor_shape() const {
        // With the large cursor configured, wide means insert and thin means overwrite; without
        // it, the other way round.
        SetCursorShape(insert_ == base::config.use_large_cursor ? kWideCursor : kThinCursor);
    }

    void draw() const {
        const auto [x, y] = field_.at;
        const Attr attr = touched_ ? field_.attr : field_.attr_initial;
        const std::string visible = base::substring(text_, first_visible_, field_.width);
        ShowStr(x, y, base::repeat(' ', field_.width), field_.attr);
        ShowStr(x, y, base::FilterStr(visible, setting_.char_filter, kReplacement), attr);

        if (field_.width < field_.max_len) {
            const Attr mark_attr = background_of(attr) + kBrightWhite;
            if (first_visible_ > 1) ShowStr(x, y, {&glyph::kTriangleLeft, 1}, mark_attr);
            if (first_visible_ + field_.width <= length()) {
                ShowStr(x + field_.width - 1, y, {&glyph::kTriangleRight, 1}, mark_attr);
            }
        }
        SetCursorPos(x + pos_ - first_visible_, y);
    }

    // The text scrolls no further than keeps the cursor in the field.
    void move_to(int pos) {
        pos_ = std::clamp(pos, 1, length() + 1);
        // With a width of 5, going from place 1 to 8 shows places 4 to 8; going back to 3 then
        // shows 3 to 7.
        first_visible_ = std::min(std::max(first_visible_, pos_ - field_.width + 1), pos_);
    }

    // Removes the places from `first` up to, but not including, `end`. Equal bounds remove
    // nothing, so Backspace at place 1 leaves the text as it is.
    void erase(int first, int end) {
        text_.erase(first - 1, end - first);
        move_to(first);
    }

    // The first place from the cursor on that lies behind a word and the gap after it, or else `limit`.
    int next_word(int limit) const {
        // In "one two" from place 1, the loops stop at 4 and then at 5, so Ctrl+T leaves "two".
        int pos = pos_;
        while (pos < limit && in_word(pos)) ++pos;
        while (pos < limit && !in_word(pos)) ++pos;
        return pos;
    }

    // The same leftwards from `pos`.
    int previous_word(int pos, int limit) const {
        while (pos > limit && in_word(pos)) --pos;
        while (pos > limit && !in_word(pos)) --pos;
        return pos;
    }

    void handle(Key key) {
        if (edit(key)) {
            touched_ = true;
        } else if (key == kIns) {
            insert_ = !insert_;
            set_cursor_shape();
        } else if (radix() != 0 && (key == kMinus || key == kNumMinus)) {
            step_number(-1);
        } else if (radix() != 0 && (key == kPlus || key == kNumPlus)) {
            step_number(+1);
        } else if (setting_.valid_chars.contains(character_of(key))) {
            type(character_of(key));
        }
    }

    // False for a key that neither moves nor deletes.
    bool edit(Key key) {
        switch (key) {
        // Tab only marks the offered text as touched, so that typing no longer replaces it.
        case kTab: break;
        case kLeft: move_to(pos_ - 1); break;
        case kRight: move_to(pos_ < last_pos() ? pos_ + 1 : pos_); break;
        case kHome: move_to(1); break;
        case kEnd: move_to_end(); break;
        case kCtrlLeft: move_to(previous_word(pos_, 1)); break;
        case kCtrlRight: move_to(next_word(length())); break;
        case kBackspace: erase(std::max(pos_ - 1, 1), pos_); break;
        case kDel: erase(pos_, pos_ + 1); break;
        // Takes the gap before the word too: behind "one two" it leaves "one".
        case kCtrlBackspace: erase(previous_word(pos_ - 1, 0) + 1, pos_); break;
        case kCtrlT: erase(pos_, next_word(length() + 1)); break;
        case kCtrlK: erase(pos_, length() + 1); break;
        case kCtrlY: erase(1, length() + 1); break;
        default: return false;
        }
        return true;
    }

    void move_to_end() {
        // Starting from 1 lets move_to() scroll only as far as the end needs, so a text that fits
        // shows whole.
        first_visible_ = 1;
        move_to(last_pos());
    }

    // 0 unless this is a number field.
    int radix() const {
        if (setting_.valid_chars == kDecimalChars) return 10;
        return setting_.valid_chars == kHexChars ? 16 : 0;
    }

    void step_number(int step) {
        const int number = base::Str2Num(text_, radix()) + step;
        // Only the limit in the direction of the step counts: with a maximum of 4, a 9 can go down
        // but not up.
        if (step < 0 ? number < std::max(setting_.min_num, 0) : number > setting_.max_num) return;
        const std::string digits = base::Num2Str(number, radix());
        if (step > 0 && base::length(digits) > field_.width) return;
        text_ = digits;
        // The number may have lost a digit, as from 10 to 9, so the cursor is clamped anew.
        move_to(pos_);
    }

    void type(char character) {
        if (!touched_) erase(1, length() + 1);
        touched_ = true;

        if (!insert_ && pos_ <= length()) {
            text_[pos_ - 1] = character;
        } else if (base::length(base::TrimRightMin(text_, pos_)) < field_.max_len) {
            text_.insert(pos_ - 1, 1, character);
        } else {
            return;
        }
        // Folds the whole text, so characters of the offered text change too once something is
        // typed.
        text_ = base::FilterStr(text_, setting_.char_filter2, kReplacement);
        if (pos_ < field_.max_len) move_to(pos_ + 1);
    }

    const Field field_;
    // A reference: the caller's settings must last until run() returns.
    const tINPUT_STR_SETTING& setting_;
    std::string text_;
    int pos_ = 1;
    int first_visible_ = 1;
    bool touched_;
    bool insert_;
};

}  // namespace

InputResult InputStr(std::string_view text, int x, int y, int max_len, int width, Attr attr, Attr attr_initial,
                     const tINPUT_STR_SETTING& setting) {
    base::trace("STRINGIO:InputStr");
    return LineEditor(text, {{x, y}, max_len, width, attr, attr_initial}, setting).run();
}

}  // namespace ui
