// The text screen in memory and the writers that draw on it. Nothing reaches the display before the program next waits
// (see display.hpp), so a window may be drawn in place, piece by piece, without flicker.
//
// Colour markup: a writer starts in its first attribute. "~" exchanges the current attribute with the second and "`"
// with the third; neither takes a cell. Text that passes the end of a row goes on in the next; what falls outside the
// screen is dropped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.hpp"
#include "ui/geometry.hpp"

namespace ui {

// A background colour in the high nibble plus a foreground colour in the low one.
using Attr = int;

constexpr Attr background_of(Attr attr) { return attr & 0xF0; }
constexpr Attr foreground_of(Attr attr) { return attr & 0x0F; }

using Cell = platform::TextCell;

// What lies over a cell of the main views.
enum class Cover : std::uint8_t { none, shadow, window };

struct tSCREEN_MEM {
    static constexpr int kMaxColumns = 180;
    static constexpr int kMaxRows = 60;
    static constexpr int kCells = kMaxColumns * kMaxRows;
    static constexpr Cell kBlank{0, 0x07};

    std::vector<Cell> cells = std::vector(kCells, kBlank);
    std::vector<Cover> covers = std::vector(kCells, Cover::none);

    // A blank cell for a place outside the screen.
    Cell at(int x, int y) const;
};

inline tSCREEN_MEM main_screen;

// The index of a cell of the screen. It may lie outside.
inline int calc_cell_offset(int x, int y) { return (y - 1) * geometry.max_columns + (x - 1); }

// Writers. "V" writes downwards; "C" and "C3" read markup for two and three attributes.
void ShowStr(int x, int y, std::string_view text, Attr attr);
void ShowVStr(int x, int y, std::string_view text, Attr attr);
void ShowCStr(int x, int y, std::string_view text, Attr attr1, Attr attr2);
void ShowC3Str(int x, int y, std::string_view text, Attr attr1, Attr attr2, Attr attr3);

// Writers for the live views. They leave every open window alone, and keep the attribute of its shadow.
void ShowStr_skip_window(int x, int y, std::string_view text, Attr attr);
void ShowVStr_skip_window(int x, int y, std::string_view text, Attr attr);
void ShowCStr_skip_window(int x, int y, std::string_view text, Attr attr1, Attr attr2);
void ShowVCStr_skip_window(int x, int y, std::string_view text, Attr attr1, Attr attr2);

// The cells that a text takes: without "~", without "`", and without both.
int CStrLen(std::string_view text);
int C2StrLen(std::string_view text);
int C3StrLen(std::string_view text);

// Padding by those measures.
std::string PadC2StrLeft(std::string_view text, int width, char fill = ' ');
std::string PadC3StrRight(std::string_view text, int width, char fill = ' ');

// The cells that ShowC3Str would write, for output that does not go to the screen.
std::vector<Cell> markup_cells(std::string_view text, Attr attr1, Attr attr2, Attr attr3);

}  // namespace ui
