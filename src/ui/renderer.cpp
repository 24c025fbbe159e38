/*
 * Keeps a copy of the cells that the pixels show, compares each new frame with it, and redraws
 * only what differs. Cells are drawn line by line, eight pixels at a time, and the pixel rows
 * touched are reported to the display. Panning takes two ways: a mode with a border redraws its
 * rows at a shifted height, while the others move the display over a picture that holds the whole
 * layout. `pan_to` may mark everything stale, which the next `render` acts on and clears.
 */
#include "ui/renderer.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "ui/font.hpp"

namespace ui {
namespace {

// The eight pixels of one line of a cell, which are drawn as one word.
using PixelLine = std::uint64_t;
static_assert(sizeof(PixelLine) == kGlyphWidth);

// The multiplication copies the colour into all eight bytes: 0x07 becomes 0x0707070707070707.
constexpr PixelLine filled_with(int color) { return color * PixelLine{0x0101010101010101}; }

// For every line of a glyph, the pixels that have the foreground colour.
constexpr auto kForegroundMasks = [] {
    std::array<PixelLine, 256> masks{};
    for (int bits = 0; bits < 256; ++bits) {
        std::array<std::uint8_t, kGlyphWidth> pixels{};
        // The highest bit is the leftmost pixel, so 0x81 sets pixels 0 and 7. Building the mask
        // from bytes in memory order makes it fit the picture on any byte order.
        for (int x = 0; x < kGlyphWidth; ++x) pixels[x] = bits << x & 0x80 ? 0xFF : 0;
        masks[bits] = std::bit_cast<PixelLine>(pixels);
    }
    return masks;
}();

}  // namespace

Renderer::Renderer(const VideoMode& mode) : mode_(mode), shown_(mode.geometry.scr_columns * mode.geometry.scr_rows) {}

platform::Size Renderer::view_size() const {
    return {mode_.work_maxcol * kGlyphWidth + 2 * mode_.origin.x, mode_.work_maxln * kGlyphHeight + 2 * mode_.origin.y};
}

platform::Size Renderer::picture_size() const {
    const platform::Size view = view_size();
    if (has_border()) return view;
    return {std::max(view.width, mode_.geometry.max_columns * kGlyphWidth),
            std::max(view.height, mode_.geometry.scr_rows * kGlyphHeight)};
}

void Renderer::pan_to(platform::Point pan) {
    if (has_border()) {
        // A new scroll position shifts every row, so comparing cells would not be enough. An
        // earlier stale mark is kept until `render` clears it.
        stale_ = stale_ || scroll_ != pan.y;
        scroll_ = pan.y;
    } else {
        // Sideways the display moves by whole cells, so 13 becomes 8; downwards it moves by single
        // pixels.
        platform::pan_display({pan.x / kGlyphWidth * kGlyphWidth, pan.y});
    }
}

bool Renderer::render(const tSCREEN_MEM& screen, const Cursor& cursor) {
    bool changed = false;
    // `|=` calls `draw_row` for every row; a short-circuiting `||` would leave out the rows after
    // the first change.
    for (int y = 1; y <= mode_.geometry.scr_rows; ++y) changed |= draw_row(y, screen, cursor);
    // Only now, since each row is compared with the cursor and the stale mark of the frame before.
    shown_cursor_ = cursor;
    stale_ = false;
    if (changed) platform::describe_text(shown_, mode_.geometry.scr_columns);
    return changed;
}

// False if the row's text is as it was.
bool Renderer::draw_row(int y, const tSCREEN_MEM& screen, const Cursor& cursor) {
    const int columns = mode_.geometry.scr_columns;
    // The two arrays have different row lengths: the screen steps by `max_columns`, the copy by
    // `scr_columns`.
    const Cell* const cells = &screen.cells[(y - 1) * mode_.geometry.max_columns];
    Cell* const shown = &shown_[(y - 1) * columns];
    // Covers the row that the cursor left and the one it reached, and also a change of shape in
    // place. Such a row is redrawn whole, because its cells may be equal while their pixels are
    // not.
    const bool cursor_moved = cursor != shown_cursor_ && (cursor.pos.y == y || shown_cursor_.pos.y == y);
    const bool draw_all = stale_ || cursor_moved;
    const bool changed = stale_ || std::memcmp(cells, shown, columns * sizeof(Cell)) != 0;
    if (!changed && !cursor_moved) return false;

    const RowPixels row = row_pixels(y);
    for (int x = 1; x <= columns; ++x) {
        if (!draw_all && cells[x - 1] == shown[x - 1]) continue;
        shown[x - 1] = cells[x - 1];
        draw_cell(row, x, cells[x - 1], cursor.pos == Point{x, y} ? cursor.shape : kHiddenCursor);
    }
    // A row hidden entirely behind the border has no lines to report. Its copy is updated all the
    // same; scrolling it into view makes everything stale.
    if (row.first_line < row.end_line) {
        platform::mark_rows_changed(row.top + row.first_line, row.end_line - row.first_line);
    }
    return changed;
}

Renderer::RowPixels Renderer::row_pixels(int y) const {
    const platform::Size picture = picture_size();
    const int top = mode_.origin.y + (y - 1) * kGlyphHeight - scroll_;
    return {.picture = platform::pixels().data(),
            .pitch = picture.width,
            .top = top,
            .first_line = std::max(mode_.origin.y - top, 0),
            .end_line = std::min(picture.height - mode_.origin.y - top, kGlyphHeight)};
}

void Renderer::draw_cell(RowPixels row, int x, Cell cell, CursorShape cursor) const {
    const PixelLine foreground = filled_with(foreground_of(cell.attribute));
    const PixelLine background = filled_with(cell.attribute >> 4);
    const auto glyph = glyph_rows(cell.character);
    const int left = mode_.origin.x + (mode_.geometry.screen_x_offset + x - 1) * kGlyphWidth;
    for (int line = row.first_line; line < row.end_line; ++line) {
        const bool under_cursor = line >= cursor.start_line && line <= cursor.end_line;
        // Under the cursor the full mask turns the whole line into the foreground colour.
        const PixelLine mask = kForegroundMasks[under_cursor ? 0xFF : glyph[line]];
        const PixelLine pixels = (foreground & mask) | (background & ~mask);
        std::memcpy(row.picture + (row.top + line) * row.pitch + left, &pixels, sizeof pixels);
    }
}

}  // namespace ui
