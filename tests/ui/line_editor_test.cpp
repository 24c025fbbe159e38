/*
 * Feeds keys to InputStr and checks the returned text, the cursor position, the closing key and
 * what the field shows. Positions count from 1, so a cursor behind "oldx" is at 5. The table
 * covers single edits, and the second test covers text longer than its field.
 */
#include "ui/line_editor.hpp"

#include "ui/cursor.hpp"
#include "ui/ui_run.hpp"

namespace ui {
namespace {

TEST(LineEditor, EditsAsTheKeysSay) {
    const tINPUT_STR_SETTING decimal{.valid_chars = kDecimalChars, .min_num = 8, .max_num = 100};
    // With these limits e goes to F, then 10, stays at 10 on the third plus, and the minus makes
    // it F again.
    const tINPUT_STR_SETTING hex{.valid_chars = kHexChars, .max_num = 0x10};
    const struct {
        // A character typed first replaces the offered text, so X turns "old" into "x"; moving the
        // cursor first keeps the text, and End X gives "oldx".
        std::string offered, keys, expected;
        int cur_pos;
        int max_len = 12;
        tINPUT_STR_SETTING setting;
    } cases[] = {
        {"old", "X", "x", 2},
        {"old", "End X", "oldx", 5},
        {"old", "Tab X", "xold", 2},
        {"old", "X", "oxld", 3, 12, {.cur_pos = 2, .replace_initial = false}},
        {"old", "Right Ins X Y Z", "oxyz", 5},
        {"old", "Backspace Del End Backspace Del", "l", 2},
        {"one two  six", "Ctrl+Right Ctrl+T", "one six", 5},
        {"one two", "End Ctrl+Backspace", "one", 4},
        {"one two", "End Left Ctrl+Left Ctrl+K", "on", 3},
        {"one two", "End Ctrl+Y", "", 1},
        {"", "Right Left End Ctrl+Left Ctrl+Right Ctrl+Backspace", "", 1, 12, {.cur_pos = 9}},
        {"", "A B C D", "abc", 3, 3},
        {"a  ", "Tab X", "xa  ", 2, 3},
        {"9", "NumPlus", "9", 1, 1, decimal},
        {"9", "Shift+Equals", "10", 1, 2, decimal},
        {"10", "End Minus Minus Minus X", "8", 2, 3, decimal},
        {"e", "NumPlus NumPlus NumPlus NumMinus", "F", 1, 2, hex},
        {"1", "Minus", "-", 2},
    };
    for (const auto& edit : cases) {
        SCOPED_TRACE(edit.offered + ": " + edit.keys);
        InputResult result;
        UiRun run([&] { result = InputStr(edit.offered, 1, 1, edit.max_len, edit.max_len, 0x70, 0xC0, edit.setting); });
        run("tap " + edit.keys + " Enter");
        EXPECT_EQ(result.text, edit.expected);
        EXPECT_EQ(result.cur_pos, edit.cur_pos);
        EXPECT_EQ(result.keystroke, kEnter);
    }
}

TEST(LineEditor, LongTextScrollsBetweenItsMarks) {
    std::string seen;
    UiRun run([&] { InputStr("abcdefghij", 3, 2, 20, 6, 0x70, 0xC0, {.ext_proc = [&](auto& text) { seen = text; }}); });
    EXPECT_EQ(run.text(3, 2, 6), "abcde\x10");
    EXPECT_EQ(run.cell(3, 2).attribute, 0xC0);

    run("tap End");
    // The cursor is behind the tenth letter, at position 11. The six columns show positions 6 to
    // 11, with the f hidden under the left mark.
    EXPECT_EQ(run.text(3, 2, 6), "\x11ghij ");
    EXPECT_EQ(run.cell(3, 2).attribute, 0x7F);
    EXPECT_EQ(text_cursor, (Cursor{{8, 2}, kThinCursor}));

    // Seven steps back from 11 lead to 4, where X overwrites the d because Ins has switched
    // inserting off. The x then lies under the left mark, and the cursor stands on the e in column
    // 4.
    run("tap Left Left Left Left Left Left Left Ins X");
    EXPECT_EQ(run.text(3, 2, 6),
              "\x11"
              "efgh\x10");
    EXPECT_EQ(text_cursor, (Cursor{{4, 2}, kWideCursor}));
    EXPECT_EQ(seen, "abcxefghij");
}

}  // namespace
}  // namespace ui
