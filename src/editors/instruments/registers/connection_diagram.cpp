/*
 * Draws a small text picture of an operator connection, with a numbered box for each operator. The
 * connection option picks one of six pictures, whose rows are converted to CP437 and written
 * downwards from the corner. The digits in a row are then drawn over as boxes, so a row's lines
 * have to be on the screen first.
 */
#include "editors/instruments/registers/connection_diagram.hpp"

#include <array>
#include <string>

#include "base/cp437.hpp"
#include "base/settings.hpp"
#include "base/strings.hpp"
#include "ui/glyphs.hpp"
#include "ui/screen.hpp"

namespace editors::registers {
namespace {

using base::colors;
using namespace ui;

using Diagram = std::array<std::string_view, 6>;

// clang-format off
constexpr std::array<Diagram, 6> kDiagrams{{
    {"",
     "  ┌───┐",
     "  └█1█┴──█2█──→"},

    {"",
     "  ┌───┐",
     "  └█1█┴───┐",
     "          ├───→",
     "   █2█────┘"},

    {"",
     "┌───┐",
     "└█1█┴█2█─█3█─█4█→"},

    {"",
     "┌───┐",
     "└█1█┴────────┐",
     "             ├──→",
     " █2█─█3█─█4█─┘"},

    {"",
     " ┌───┐",
     " └█1█┴─█2█─┐",
     "           ├───→",
     "  █3█──█4█─┘"},

    {" ┌───┐",
     " └█1█┴─────┐",
     "           │",
     "  █2█──█3█─┼───→",
     "           │",
     "  █4█──────┘"},
}};
// clang-format on

// The digit is cut out of its box: it has the colour of the window's background.
void draw_box(int x, int y, char digit, int color) {
    ShowCStr(x - 1, y, std::string{glyph::kFullBlock, '~', digit, '~', glyph::kFullBlock},
             colors.instrument_bckg + color, base::background(color) + (colors.instrument_bckg >> 4));
}

}  // namespace

void draw_connection_diagram(Point corner, int connection, int edited) {
    int y = corner.y;
    // The option indexes the table directly, so it must be 0 to 5.
    for (const std::string_view picture : kDiagrams[connection]) {
        // After the conversion a glyph is one byte, so index i is also a screen column; in UTF-8
        // the line characters before a digit would push its box to the right.
        const std::string line = base::utf8_to_cp437(picture);
        ShowStr(corner.x, y, line, colors.instrument_bckg + colors.instrument_glob);
        for (int i = 0; i < base::length(line); ++i) {
            const int number = line[i] - '0';
            if (number < 1 || number > 4) continue;
            draw_box(corner.x + i, y, line[i], number == edited ? colors.instrument_hi_glob : colors.instrument_glob);
        }
        ++y;
    }
}

}  // namespace editors::registers
