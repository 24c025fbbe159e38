/*
 * Keeps the state of the one display in `shown`, which monitor() hands out by reference. Whoever
 * draws writes into pixels() and then marks the rows, while a new palette or pan marks them all,
 * since it alters how every pixel looks. Only opening and closing act on the host's window here.
 */
#include "platform/display.hpp"

#include <algorithm>

#include "platform/host.hpp"

namespace platform {
namespace {

Monitor shown;

void mark_all_changed() { mark_rows_changed(0, shown.picture.height); }

}  // namespace

Monitor& monitor() { return shown; }

bool display_present() { return host().desktop_size().has_value(); }

Size desktop_size() { return host().desktop_size().value_or(Size{}); }

void open_display(const DisplayMode& mode) {
    // Fields not named here, such as the pan, go back to their defaults. The view is cut to the
    // picture, or the upper limits in pan_display() would be negative.
    shown = {
        .picture = mode.picture,
        .view = {std::min(mode.view.width, mode.picture.width), std::min(mode.view.height, mode.picture.height)},
        .palette = shown.palette,
        .pixels = std::vector<std::uint8_t>(mode.picture.width * mode.picture.height),
        .changed_rows = std::vector<bool>(mode.picture.height),
    };
    mark_all_changed();
    host().open_window(shown.view, mode.title);
}

void close_display() {
    host().close_window();

    // A crash handler comes here too, when the heap may be past using: so nothing is freed.
    shown.picture = shown.view = {};
    shown.pixels.clear();
    shown.changed_rows.clear();
    shown.text.clear();
}

std::span<std::uint8_t> pixels() { return shown.pixels; }

// Rows outside the picture are ignored: first row -2 with count 5 marks rows 0 to 2. While the
// display is closed the height is 0, so no row is touched.
void mark_rows_changed(int first_row, int count) {
    const int end = std::min(first_row + count, shown.picture.height);
    for (int row = std::max(first_row, 0); row < end; ++row) shown.changed_rows[row] = true;
    shown.changed = true;
}

const Palette& palette() { return shown.palette; }

void set_palette(const Palette& colors) {
    // Setting the same colours again costs no redraw.
    if (colors == shown.palette) return;
    shown.palette = colors;
    mark_all_changed();
}

void pan_display(Point origin) {
    // With a picture 400 wide and a view 320 wide, x stays within 0 to 80.
    const Point pan{std::clamp(origin.x, 0, shown.picture.width - shown.view.width),
                    std::clamp(origin.y, 0, shown.picture.height - shown.view.height)};
    if (pan == shown.pan) return;
    shown.pan = pan;
    mark_all_changed();
}

void describe_text(std::span<const TextCell> cells, int columns) {
    shown.text.assign(cells.begin(), cells.end());
    shown.text_columns = columns;
}

}  // namespace platform
