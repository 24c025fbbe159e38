/*
 * Writes to the console: a markup line goes out cell by cell, each character with its own
 * attribute, and the crash headline as a box of three lines.
 */
#include "ui/console_text.hpp"

#include <string>

#include "base/strings.hpp"
#include "platform/console.hpp"
#include "ui/glyphs.hpp"

namespace ui {

using platform::console_write_line;

void console_show_line(std::string_view text, Attr attr1, Attr attr2, Attr attr3) {
    for (const Cell& cell : markup_cells(text, attr1, attr2, attr3)) {
        platform::console_write({&cell.character, 1}, cell.attribute);
    }
    console_write_line();
}

void show_crash_headline() {
    constexpr std::string_view kHeadline = " ABNORMAL PROGRAM TERMiNATiON ";
    // The 2 is for the full blocks at both ends of the middle line.
    constexpr int kBoxWidth = base::length(kHeadline) + 2;
    console_write_line(base::repeat(glyph::kLowerHalfBlock, kBoxWidth));
    console_write_line(glyph::kFullBlock + std::string(kHeadline) + glyph::kFullBlock);
    console_write_line(base::repeat(glyph::kUpperHalfBlock, kBoxWidth));
}

}  // namespace ui
