/*
 * Carries out the editing keys on a block of twenty lines by fifty columns. Each key goes through
 * handle, which tidies the lines, runs one command and tidies again. So a command can rely on the
 * cursor's line reaching at least to the cursor, and may leave overlong or untrimmed lines behind.
 * Movements end in move_to, which clamps, so they may ask for places off the page. Lines and
 * columns count from 1.
 */
#include "tools/message_board/page.hpp"

#include <algorithm>

#include "base/strings.hpp"
#include "ui/keyboard.hpp"
#include "ui/line_editor.hpp"

namespace tools::message_board {
namespace {

using namespace ui;

// Columns beyond the end of the text are passed over.
void erase_columns(std::string& text, int first, int count = 1) {
    // Column 0 can arrive here and must not become an index. A count past the end is cut short by
    // erase itself.
    if (first >= 1 && first <= base::length(text)) text.erase(first - 1, count);
}

}  // namespace

KeyList Page::keys() {
    return {kUp,       kDown,     kLeft,  kRight, kHome,      kEnd,           kPgUp,  kPgDn,  kCtrlHome, kCtrlEnd,
            kCtrlPgUp, kCtrlPgDn, kEnter, kDel,   kBackspace, kCtrlBackspace, kCtrlY, kSpace, kTab};
}

void Page::handle(Key key) {
    tidy();
    switch (key) {
    case kUp: move_to(line - 1, column); break;
    case kDown: move_to(line + 1, column); break;
    case kLeft: move_left(); break;
    case kRight: move_right(); break;
    case kHome: move_home(); break;
    case kEnd: move_end(); break;
    case kPgUp: move_to_text(-1); break;
    case kPgDn: move_to_text(+1); break;
    case kCtrlHome: move_to(1, 1); break;
    case kCtrlEnd: move_to(kLines, column_after(kLines)); break;
    case kCtrlPgUp: move_to(1, column); break;
    case kCtrlPgDn: move_to(kLines, column); break;
    case kEnter: split_line(); break;
    case kDel: delete_right(); break;
    case kBackspace: delete_left(); break;
    case kCtrlBackspace: shift_pressed() ? delete_column_left() : delete_word_left(); break;
    case kCtrlY:
        if (!shift_pressed()) remove_line(line);
        break;
    case kSpace: put_blank(ctrl_pressed() ? kLines : line); break;
    case kTab: align_with_line_above(); break;
    }
    // Moves the padding from the old cursor line to the new one and cuts what a command pushed
    // past column 50.
    tidy();
}

void Page::tidy() {
    for (int number = 1; number <= kLines; ++number) {
        lines[number] = base::substring(lines[number], 1, kColumns);
        lines[number] = text(number);
    }
    lines[line] = base::PadStrRight(lines[line], column);
}

std::string Page::text(int number) const { return base::TrimRightMin(lines[number], 1); }

int Page::text_length(int number) const { return base::length(text(number)); }

// A full line gives 50, the last character itself, as no column lies behind it; a text of 10 gives
// 11.
int Page::column_after(int number) const { return std::min(text_length(number) + 1, kColumns); }

void Page::move_to(int new_line, int new_column) {
    line = std::clamp(new_line, 1, kLines);
    column = std::clamp(new_column, 1, kColumns);
}

void Page::move_to_text(int step) {
    int target = line + step;
    while (lines.has(target) && text_length(target) == 0) target += step;
    move_to(target, column);
}

void Page::move_left() {
    if (column > 1 || line == 1) return move_to(line, column - 1);
    move_to(line - 1, text_length(line - 1) == 0 ? kColumns : column_after(line - 1));
}

void Page::move_right() {
    if (column < kColumns || line == kLines) return move_to(line, column + 1);
    move_to(line + 1, 1);
}

void Page::move_home() { move_to(column == 1 ? 1 : line, 1); }

void Page::move_end() {
    if (column == kColumns) return move_to(kLines, column);
    move_to(line, column < column_after(line) ? column_after(line) : kColumns);
}

void Page::split_line() {
    if (line == kLines) return;
    if (text_length(kLines) == 0) {
        std::rotate(&lines[line + 1], &lines[kLines], lines.end());
        // The cursor cannot get behind the last column, so there it counts as standing behind the line.
        if (column < kColumns) {
            lines[line + 1] = base::substring(lines[line], column);
            lines[line].resize(column - 1);
        }
    }
    move_to(line + 1, 1);
}

void Page::remove_line(int number) {
    lines[number].clear();
    std::rotate(&lines[number], &lines[number] + 1, lines.end());
}

void Page::delete_left() {
    // In a full line the cursor at column 50 counts as behind the last character, so that one goes
    // and the cursor stays.
    if (column == kColumns && text_length(line) == kColumns) {
        lines[line].pop_back();
    } else if (column > 1) {
        erase_columns(lines[line], --column);
    } else if (line > 1 && text_length(line - 1) + text_length(line) <= kColumns) {
        // The cursor moves first, so from here line + 1 is the line to be joined. Texts of 30 and
        // 20 fit, 31 and 20 do not.
        move_to(line - 1, column_after(line - 1));
        lines[line] += text(line + 1);
        remove_line(line + 1);
    }
}

void Page::delete_right() {
    if (column <= text_length(line)) {
        erase_columns(lines[line], column);
    } else if (line < kLines && column - 1 + text_length(line + 1) <= kColumns) {
        lines[line] = base::substring(lines[line], 1, column - 1) + text(line + 1);
        remove_line(line + 1);
    }
}

void Page::delete_word_left() {
    std::string& current = lines[line];
    if (column == kColumns) current.pop_back();

    const auto follows_word = [&](int place) { return word_chars.contains(current[place - 2]); };
    // Goes back over the word, then over what separates it from the word before. Behind "foo bar",
    // at column 8, first falls to 5 and then 4, and "foo" is left.
    int first = column;
    while (first > 1 && follows_word(first)) --first;
    while (first > 1 && !follows_word(first)) --first;
    erase_columns(current, first, column - first);
    column = first;
}

void Page::delete_column_left() {
    for (int number = line; number <= kLines; ++number) {
        erase_columns(lines[number], column == kColumns ? base::length(lines[number]) : column - 1);
    }
    move_to(line, column - 1);
}

void Page::put_blank(int last_line) {
    // Looks before anything is changed: if one line is full, none is shifted and the cursor stays,
    // so the lines keep in step.
    for (int number = line; number <= last_line; ++number) {
        if (insert_mode && text_length(number) == kColumns) return;
    }
    for (int number = line; number <= last_line; ++number) {
        if (column <= text_length(number)) lines[number].replace(column - 1, insert_mode ? 0 : 1, " ");
    }
    move_to(line, column + 1);
}

void Page::align_with_line_above() {
    int model = line - 1;
    while (model >= 1 && text_length(model) <= column) --model;
    if (model < 1) return;

    const std::string& above = lines[model];
    // Finds where the next word above starts, or the place behind the text. Under "one two", from
    // column 1, stop goes to 4 and then 5, so four blanks are put in.
    int stop = column;
    while (stop <= base::length(above) && above[stop - 1] != ' ') ++stop;
    while (stop <= base::length(above) && above[stop - 1] == ' ') ++stop;
    if (stop - column <= 1) return;

    lines[line].insert(column - 1, stop - column, ' ');
    move_to(line, stop);
}

}  // namespace tools::message_board
