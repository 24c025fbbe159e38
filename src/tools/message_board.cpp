/*
 * Edits the message board that is stored in the current song. A page is copied from the board, the
 * line editor works on one line of it at a time, and after each key that ends the editing the
 * changed lines go back to the song. The cursor's place is kept in the position bank between
 * openings. F1 closes the window, shows the help and opens the window again; Esc ends the command.
 */
#include "tools/message_board.hpp"

#include <algorithm>
#include <array>

#include "base/bytes.hpp"
#include "base/settings.hpp"
#include "base/trace.hpp"
#include "engine/current_song.hpp"
#include "tools/message_board/page.hpp"
#include "ui/keyboard.hpp"
#include "ui/line_editor.hpp"
#include "ui/window.hpp"
#include "workspace/attributes.hpp"
#include "workspace/help.hpp"
#include "workspace/position_bank.hpp"

namespace tools {
namespace {

using base::colors;
using message_board::kColumns;
using message_board::kLines;
using message_board::Page;
using namespace ui;
using namespace workspace;

// A reference into the live song, not a copy, so a write to it changes what the next save stores.
constexpr engine::tMESSAGE_BOARD_DATA& board = engine::songdata.message_board;
static_assert(board.lines.size() == kLines && board.lines[1].kCapacity == kColumns);

constexpr std::array kSignature{'M', 'B', '_', '1'};
constexpr std::string_view kLineKey = "?message_board?vpos";
constexpr std::string_view kColumnKey = "?message_board?hpos";

Page open_page() {
    Page page;
    for (int line = 1; line <= kLines; ++line) page.lines[line] = board.lines[line].str();
    // A banked position may lie outside the page, so both are brought into range before they serve
    // as an index and a cursor column.
    page.line = std::clamp(get_bank_position(kLineKey), 1, kLines);
    page.column = std::clamp(get_bank_position(kColumnKey), 1, kColumns);
    page.tidy();
    return page;
}

// The blanks that the cursor leaves behind a text are no change of the song.
void store_changes(const Page& page) {
    // Only a line whose text differs is written and marks the song as changed, so looking at the
    // board and leaving it causes no question about unsaved work.
    for (int line = 1; line <= kLines; ++line) {
        if (page.text(line) == base::TrimRightMin(board.lines[line].view(), 1)) continue;
        board.lines[line] = page.text(line);
        engine::song_untouched = false;
    }
}

// Lets the line editor work on the cursor's line, and returns the key that ended it.
Key edit_line(Page& page, Point corner) {
    const Attr attr = on_dialog(colors.dialog_text);
    const int x = corner.x + 2;
    // All lines are drawn anew, padded to full width, so that a line cut from "HELLO" to "HE"
    // leaves no "LLO" on the screen.
    for (int line = 1; line <= kLines; ++line) {
        ShowStr(x, corner.y + line, base::PadStrRight(page.lines[line], kColumns), attr);
    }

    tINPUT_STR_SETTING setting{.cur_pos = page.column, .replace_initial = false, .insert_mode = page.insert_mode};
    setting.terminate_keys = Page::keys();
    setting.terminate_keys.insert(setting.terminate_keys.end(), {kEsc, kF1});
    const InputResult input =
        InputStr(page.lines[page.line], x, corner.y + page.line, kColumns, kColumns, attr, attr, setting);

    page.lines[page.line] = input.text;
    // The editor's cursor can stand just past the last character of a full line, while the page's
    // columns end at kColumns.
    page.column = std::min(input.cur_pos, kColumns);
    page.insert_mode = input.insert_mode;
    return input.keystroke;
}

// Returns the key that closed it.
Key run_window() {
    const Window window;
    const Point corner = centered_frame(kColumns + 3, kLines + 1, " MESSAGE BOARD ");
    Page page = open_page();

    Key key = kNoKey;
    while (key != kEsc && key != kF1) {
        // Esc and F1 pass through here as well, so the last line edited is stored whichever key
        // closes the window. Esc discards nothing.
        key = edit_line(page, corner);
        page.handle(key);
        store_changes(page);
    }
    // Kept for the next open_page, which puts the cursor back here, also after the help.
    add_bank_position(kColumnKey, kAnyTag, page.column);
    add_bank_position(kLineKey, kAnyTag, page.line);
    return key;
}

}  // namespace

void MESSAGE_BOARD() {
    base::trace("ZNKVEXTN:MESSAGE_BOARD");
    // A board that is all zeros has not been used yet and gets the signature first, or the test
    // below would turn it away. This alone does not mark the song as changed.
    if (base::block_is_zero(base::bytes_of(board))) board.signature = kSignature;
    // Another signature means data that we do not understand, and must not spoil.
    if (board.signature != kSignature) return;

    while (!quit_program && run_window() == kF1) Help("message_board");
}

}  // namespace tools
