// Draws the cells of the screen into the display's pixels, and only those that changed since the last frame.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/cursor.hpp"
#include "ui/screen.hpp"
#include "ui/video_modes.hpp"

namespace ui {

class Renderer {
public:
    explicit Renderer(const VideoMode& mode);

    // The display that the mode needs.
    platform::Size picture_size() const;
    platform::Size view_size() const;

    // Shows the layout from this pixel on. A mode with a border scrolls its text inside that border.
    void pan_to(platform::Point pan);

    // False if the text is as it was, wherever the cursor went.
    bool render(const tSCREEN_MEM& screen, const Cursor& cursor);

private:
    // Where a row of cells lies in the picture, and which of its lines are not hidden behind the border.
    struct RowPixels {
        std::uint8_t* picture;
        int pitch;
        int top;
        int first_line;
        int end_line;
    };

    bool has_border() const { return mode_.origin != platform::Point{}; }
    bool draw_row(int y, const tSCREEN_MEM& screen, const Cursor& cursor);
    RowPixels row_pixels(int y) const;
    void draw_cell(RowPixels row, int x, Cell cell, CursorShape cursor) const;

    VideoMode mode_;
    int scroll_ = 0;  // the pixel lines that are hidden behind the top border
    // What the pixels show: the layout, row by row.
    std::vector<Cell> shown_;
    Cursor shown_cursor_;
    bool stale_ = true;
};

}  // namespace ui
