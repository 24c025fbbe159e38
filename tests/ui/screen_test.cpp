/*
 * Draws text, frames, windows and scroll bars straight into the global main_screen and compares
 * its cells with expected characters and attributes. Coordinates count from 1. Only the scroll-bar
 * test clears that buffer; the others draw over whatever it holds.
 */
#include "ui/screen.hpp"

#include <gtest/gtest.h>

#include "ui/scroll_bar.hpp"
#include "ui/window.hpp"

namespace ui {
namespace {

std::string text_at(int x, int y, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += main_screen.at(x + i, y).character;
    return text;
}

std::vector<int> attrs_at(int x, int y, int length) {
    std::vector<int> attrs;
    for (int i = 0; i < length; ++i) attrs.push_back(main_screen.at(x + i, y).attribute);
    return attrs;
}

TEST(Writers, MarkupExchangesAttributes) {
    ShowCStr(1, 1, "A~B~C`", 0x1F, 0x1E);
    EXPECT_EQ(text_at(1, 1, 4), "ABC`");
    EXPECT_EQ(attrs_at(1, 1, 3), (std::vector{0x1F, 0x1E, 0x1F}));

    // Each mark swaps the current attribute with a spare one. From 1 with spares 2 and 3, ~ gives
    // 2, ` gives 3 and keeps 2 as its spare, the next ~ brings back 1 and the last ` gives 2.
    ShowC3Str(1, 2, "~a`b~c`d", 1, 2, 3);
    EXPECT_EQ(attrs_at(1, 2, 4), (std::vector{2, 3, 1, 2}));

    EXPECT_EQ(PadC3StrRight("`a`~b~", 4, '.'), "`a`~b~..");
}

TEST(Writers, WrapAtTheRowAndStopAtTheBuffer) {
    // A row has 90 columns: w and r take 89 and 90, and the rest goes on at column 1 of row 2.
    // From column -1, c and l fall before column 1 and are dropped.
    ShowStr(89, 1, "wrap", 1);
    EXPECT_EQ(text_at(1, 2, 2), "ap");
    ShowStr(-1, 1, "clip", 1);
    EXPECT_EQ(text_at(1, 1, 2), "ip");

    ShowVStr(1, 110, std::string(200, 'v'), 1);
    Frame(-5, -5, 400, 400, 1, std::string(500, 't'), 2);
    EXPECT_EQ(main_screen.cells.back().attribute & ~7, 0);
}

TEST(Frames, HaveTitleAndShadow) {
    Frame(10, 5, 17, 7, 0x4F, "ab", 0x4B, kSingleBorder);
    EXPECT_EQ(text_at(10, 5, 8),
              "\xDA\xC4\xC4"
              "ab\xC4\xC4\xBF");
    EXPECT_EQ(text_at(10, 6, 8), "\xB3      \xB3");

    ShowStr(1, 22, std::string(30, 'x'), 0x1F);
    Frame(3, 17, 12, 21, 0x4F, "", 0);
    EXPECT_EQ(attrs_at(2, 21, 2), (std::vector{0x07, 0x4F}));
    // The shadow starts two columns right of the left edge 3 and ends two past the right edge 12,
    // so on row 22 it covers columns 5 to 14.
    EXPECT_EQ(attrs_at(4, 22, 2), (std::vector{0x1F, 0x07}));
    EXPECT_EQ(attrs_at(14, 22, 2), (std::vector{0x07, 0x1F}));
    EXPECT_EQ(centered_frame(43, 3, ""), (Point{23, 14}));
}

TEST(Windows, LiveViewsSpareEveryOpenWindowAndCatchUpAfterwards) {
    Frame(1, 1, 30, 10, 0x1F, "", 0, kSingleBorder, kNoShadow);
    std::string view = "0123456789abcdef";
    redraw_proc = [&] { ShowStr_skip_window(2, 4, view, 0x1E); };
    SetCursorPos(7, 8);
    WideCursor();
    {
        const Window outer;
        Frame(3, 3, 6, 5, 0x4F, "", 0);
        {
            const Window inner;
            Frame(12, 3, 14, 5, 0x4F, "", 0);
            // The writer skips the frames but not their shadows: columns 7 and 8 get new
            // characters and keep the shadow's 0x07.
            redraw_proc();
            EXPECT_EQ(text_at(2, 4, 16),
                      "0\xBA  \xBA"
                      "56789\xBA \xBA"
                      "def");
            EXPECT_EQ(attrs_at(7, 4, 3), (std::vector{0x07, 0x07, 0x1E}));
        }
        EXPECT_EQ(text_at(2, 4, 16),
                  "0\xBA  \xBA"
                  "56789abcdef");
        EXPECT_EQ(text_cursor.shape, kHiddenCursor);
        // Nothing redraws here, so the new text can only appear because closing the window runs
        // redraw_proc, which holds view by reference.
        view = "ABCDEFGHIJKLMNOP";
    }
    EXPECT_EQ(text_at(2, 4, 16), view);
    EXPECT_EQ(text_cursor, (Cursor{{7, 8}, kWideCursor}));
}

TEST(ScrollBars, PlaceTheThumb) {
    const struct {
        decltype(&HScrollBar) draw;
        int x, length, total, position;
        std::string expected;
    } cases[] = {
        {HScrollBar, 1, 12, 100, 1, "<#.........>"},
        {HScrollBar, 1, 12, 100, 100, "<.........#>"},
        {HScrollBar, 1, 12, 18, 1, "<#.........>"},  // exactly between two places
        {HScrollBar, 1, 14, 100, 50, "<....###.....>"},
        {HScrollBar, 1, 6, 6, 3, "<====>"},
        {HScrollBar, 1, 2, 0, 9, "<===>"},
        {draw_hscroll_bar, 80, 30, 19, 500, "<.......#>"},
        {draw_hscroll_bar, 1, 8, 4, 1, "<======>"},
        {draw_hscroll_bar, 1, 8, 5, 0, "<#.....>"},
    };
    for (const auto& [draw, x, length, total, position, expected] : cases) {
        // Cells of a longer bar would otherwise remain, and the loop below skips only zero
        // characters.
        main_screen = {};
        draw(x, 1, length, total, position, 1, 2);
        std::string drawn;
        for (const char character : text_at(x, 1, 20)) {
            if (character != 0) drawn += "<>.=#"[std::string_view("\x11\x10\xB0\xB1\xB2").find(character)];
        }
        EXPECT_EQ(drawn, expected);
    }
}

}  // namespace
}  // namespace ui
