/*
 * Draws macro tables as bar graphs into main_screen and reads each bar back as a top-to-bottom
 * strip of characters, together with its colour.
 */
#include <gtest/gtest.h>

#include "base/settings.hpp"
#include "workspace/macros/bar_graph.hpp"

namespace workspace {
namespace {

using base::colors;

constexpr ui::Point kCorner{1, 2};
constexpr int kReach = 4;

// With the cursor on row 5 a row's strip stands in the column after its number.
std::string strip(int row) {
    std::string text;
    for (int line = 0; line < BarGraph::kHeight; ++line)
        text += ui::main_screen.at(row + 1, kCorner.y + line).character;
    return text;
}

int color(int row) { return ui::foreground_of(ui::main_screen.at(row + 1, kCorner.y).attribute); }

TEST(MacroGraph, AFixedNoteIsNamedAndLeftOutOfTheScale) {
    const BarGraph graph(engine::tARPEGGIO_TABLE{4, 1, 2, 2, 4, {12, 1, 0x85, 0, 3}});
    graph.draw(kCorner, kReach, 5, 0);
    EXPECT_EQ(graph.largest(), 12);
    EXPECT_EQ(strip(1), "\x8E\xDB\xDB\xDB\xDB\xDB");
    // Six lines of 15 steps make 90, so with 12 as the largest a value of 1 is worth 7.5. A partly
    // filled cell is \x7F plus its steps, here 8.
    EXPECT_EQ(strip(2), "     \x87");     // 7.5 steps go up to 8,
    EXPECT_EQ(strip(5), "    \x86\xDB");  // and 22.5 down to 22
    EXPECT_EQ(strip(3), std::string("   E\xF1") + '1');
    EXPECT_EQ(strip(4), "      ");

    const std::vector expected{colors.macro_text, colors.macro_text_loop, colors.macro_text_loop,
                               colors.macro_text_keyoff, colors.macro_text_dis};
    EXPECT_EQ((std::vector{color(1), color(2), color(3), color(4), color(5)}), expected);
}

TEST(MacroGraph, SignedValuesGrowFromTheMiddle) {
    BarGraph(engine::tVIBRATO_TABLE{.data = {-10, 5}}).draw(kCorner, kReach, 5, 0);
    EXPECT_EQ(strip(1), "   \xDB\xDB\x8F");
    // Each half has 45 steps, so 5 of 10 gives 22.5, rounded to 22: one full cell and 7 steps
    // above the middle.
    EXPECT_EQ(strip(2), " \x86\xDB   ");
}

}  // namespace
}  // namespace workspace
