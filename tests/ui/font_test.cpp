/*
 * Checks the bitmap font by its pixels: which characters are blank, whether text characters
 * differ, and whether lines, bars and meters meet at the cell borders. The helpers turn a glyph
 * into comparable rows, a pixel count or a single column. A row is one byte with its leftmost
 * pixel in bit 7.
 */
#include "ui/font.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string_view>
#include <vector>

#include "ui/glyphs.hpp"

namespace ui {
namespace {

using Rows = std::vector<std::uint8_t>;

// Calls glyph_rows twice, so both results must refer to the same lasting data; two separate copies
// would make the iterator pair invalid.
Rows rows_of(char code) { return {glyph_rows(code).begin(), glyph_rows(code).end()}; }

int ink(char code) {
    int pixels = 0;
    for (const std::uint8_t row : glyph_rows(code)) pixels += std::popcount(row);
    return pixels;
}

// Shifting a row left by x brings pixel x into bit 7. The top row ends up in the highest bit of
// the result, so two columns are equal when they match row by row.
unsigned column(char code, int x) {
    unsigned pixels = 0;
    for (const std::uint8_t row : glyph_rows(code)) pixels = pixels << 1 | ((row << x & 0x80) != 0);
    return pixels;
}

TEST(Font, OnlyTheThreeBlanksAreEmpty) {
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(ink(static_cast<char>(code)) == 0, code == 0 || code == ' ' || code == 0xFF) << code;
    }
}

TEST(Font, NoTwoCharactersOfTextLookAlike) {
    std::set<Rows> seen;
    // Code 0 is left out because it is as blank as the space and would count as a duplicate.
    for (char code = 1; code <= 0x7F; ++code) EXPECT_TRUE(seen.insert(rows_of(code)).second) << int{code};
}

TEST(Font, BoxLinesJoinInEveryCombination) {
    // The lines that leave each of the characters B3h..DAh upwards, downwards, to the left and to the right.
    constexpr std::string_view kArms[] = {
        "1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200", "0220", "2020", "2010", "1020", "0110", "1001",
        "1011", "0111", "1101", "0011", "1111", "1102", "2201", "2002", "0202", "2022", "0222", "2202", "0022", "2222",
        "1022", "2011", "0122", "0211", "2001", "1002", "0102", "0201", "2211", "1122", "1010", "0101"};
    // The digits in kArms index these: 0 no line, 1 single, 2 double. For "1110" the right edge
    // must look like that of a space.
    constexpr char kUpright[] = {' ', glyph::kVertical, glyph::kDoubleVertical};
    constexpr char kLevel[] = {' ', glyph::kHorizontal, glyph::kDoubleHorizontal};

    char code = glyph::kVertical;
    for (const std::string_view arms : kArms) {
        SCOPED_TRACE(int{code});
        EXPECT_EQ(glyph_rows(code).front(), glyph_rows(kUpright[arms[0] - '0']).back());
        EXPECT_EQ(glyph_rows(code).back(), glyph_rows(kUpright[arms[1] - '0']).front());
        EXPECT_EQ(column(code, 0), column(kLevel[arms[2] - '0'], kGlyphWidth - 1));
        EXPECT_EQ(column(code, kGlyphWidth - 1), column(kLevel[arms[3] - '0'], 0));
        // The table is walked in step with the character codes, so its entries must stay in code
        // order without gaps.
        ++code;
    }
}

TEST(Font, BarsGrowByOnePixelRowAStep) {
    Rows bar(kGlyphHeight);
    for (int steps = 1; steps <= glyph::kBarStepsPerCell; ++steps) {
        // The bar keeps the rows of earlier steps: after step 3 the lowest three are filled.
        bar[kGlyphHeight - steps] = 0xFF;
        EXPECT_EQ(rows_of(glyph::rising_bar(steps)), bar);
        EXPECT_EQ(rows_of(glyph::analyser_bar(steps)), bar);
        EXPECT_EQ(rows_of(glyph::hanging_bar(steps)), Rows(bar.rbegin(), bar.rend()));
    }
}

TEST(Font, MetersGrowFromTheLeftUnderTheFrame) {
    // One more pixel per step with a gap between, 10000000, 10100000, 10101000; a larger
    // kMeterStepsPerCell would need more entries.
    const int ticks[] = {0x80, 0xA0, 0xA8};
    for (int steps = 1; steps <= glyph::kMeterStepsPerCell; ++steps) {
        EXPECT_EQ(glyph_rows(glyph::meter_bar(steps)).back(), ticks[steps - 1]);
        EXPECT_EQ(column(glyph::meter_bar(steps), kGlyphWidth - 1), column(glyph::kDoubleHorizontal, 0));
    }
    EXPECT_EQ(glyph_rows(glyph::kMeterFull).back(), 0xAA);
}

}  // namespace
}  // namespace ui
