/*
 * Turns text with colour markup into cells and stores them in `main_screen`. The public writers
 * share one routine and differ only in direction, in the characters that switch colours, and in
 * whether a cell goes straight to the screen or yields to the windows over it. Offsets are
 * computed from the current `geometry`, so text written under one column count is misplaced under
 * another.
 */
#include "ui/screen.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "base/strings.hpp"

namespace ui {
namespace {

// Tests against the fixed capacity of the arrays, not against the current mode's size.
constexpr bool on_screen(int offset) { return offset >= 0 && offset < tSCREEN_MEM::kCells; }

// The characters that switch colours, and the attributes: first the current one, then the one that each switch holds.
struct Markup {
    // The switch at index n exchanges with `attrs[n + 1]`, so there can be at most two.
    std::string_view switches;
    std::array<Attr, 3> attrs;
};

template <class Visit>
void for_each_cell(std::string_view text, Markup markup, Visit visit) {
    for (const char character : text) {
        const auto slot = markup.switches.find(character);
        if (slot == std::string_view::npos) {
            visit(Cell{character, static_cast<std::uint8_t>(markup.attrs[0])});
        } else {
            // A swap rather than an assignment, so the same character switches back. Pairs must
            // nest: "~`~`" ends in the second attribute, not in the first.
            std::swap(markup.attrs[0], markup.attrs[slot + 1]);
        }
    }
}

void put(int offset, Cell cell) { main_screen.cells[offset] = cell; }

void put_behind_windows(int offset, Cell cell) {
    switch (main_screen.covers[offset]) {
    case Cover::none: main_screen.cells[offset] = cell; break;
    case Cover::shadow: main_screen.cells[offset].character = cell.character; break;
    case Cover::window: break;
    }
}

enum Direction { kAcross, kDown };

template <auto store = put>
void write(int x, int y, Direction direction, std::string_view text, const Markup& markup) {
    // One row down is a whole row of cells further on.
    const int stride = direction == kDown ? geometry.max_columns : 1;
    int offset = calc_cell_offset(x, y);
    for_each_cell(text, markup, [&](Cell cell) {
        if (on_screen(offset)) store(offset, cell);
        // Moves on even when the cell was dropped, so a text that starts off the screen enters it
        // at the right place: written downwards from row 0, its second character lands on row 1.
        offset += stride;
    });
}

int cells_without(std::string_view switches, std::string_view text) {
    const auto takes_cell = [=](char character) { return switches.find(character) == std::string_view::npos; };
    return static_cast<int>(std::count_if(text.begin(), text.end(), takes_cell));
}

}  // namespace

Cell tSCREEN_MEM::at(int x, int y) const {
    const int offset = calc_cell_offset(x, y);
    return on_screen(offset) ? cells[offset] : kBlank;
}

// Without switch characters "~" and "`" are drawn like all others.
void ShowStr(int x, int y, std::string_view text, Attr attr) { write(x, y, kAcross, text, {"", {attr}}); }

void ShowVStr(int x, int y, std::string_view text, Attr attr) { write(x, y, kDown, text, {"", {attr}}); }

void ShowCStr(int x, int y, std::string_view text, Attr attr1, Attr attr2) {
    write(x, y, kAcross, text, {"~", {attr1, attr2}});
}

void ShowC3Str(int x, int y, std::string_view text, Attr attr1, Attr attr2, Attr attr3) {
    write(x, y, kAcross, text, {"~`", {attr1, attr2, attr3}});
}

void ShowStr_skip_window(int x, int y, std::string_view text, Attr attr) {
    write<put_behind_windows>(x, y, kAcross, text, {"", {attr}});
}

void ShowVStr_skip_window(int x, int y, std::string_view text, Attr attr) {
    write<put_behind_windows>(x, y, kDown, text, {"", {attr}});
}

void ShowCStr_skip_window(int x, int y, std::string_view text, Attr attr1, Attr attr2) {
    write<put_behind_windows>(x, y, kAcross, text, {"~", {attr1, attr2}});
}

void ShowVCStr_skip_window(int x, int y, std::string_view text, Attr attr1, Attr attr2) {
    write<put_behind_windows>(x, y, kDown, text, {"~", {attr1, attr2}});
}

int CStrLen(std::string_view text) { return cells_without("~", text); }

int C2StrLen(std::string_view text) { return cells_without("`", text); }

int C3StrLen(std::string_view text) { return cells_without("~`", text); }

std::string PadC2StrLeft(std::string_view text, int width, char fill) {
    // Measures cells, not characters: "`ab`" padded to 5 gets three fill characters, and the
    // string is then 7 long.
    return base::repeat(fill, width - C2StrLen(text)).append(text);
}

std::string PadC3StrRight(std::string_view text, int width, char fill) {
    return std::string(text) + base::repeat(fill, width - C3StrLen(text));
}

std::vector<Cell> markup_cells(std::string_view text, Attr attr1, Attr attr2, Attr attr3) {
    std::vector<Cell> cells;
    // No screen bounds apply here, so the index of a cell is its column in the text.
    for_each_cell(text, {"~`", {attr1, attr2, attr3}}, [&](Cell cell) { cells.push_back(cell); });
    return cells;
}

}  // namespace ui
