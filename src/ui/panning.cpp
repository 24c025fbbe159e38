/*
 * Keeps the layout's pixel offset within a range that `init_panning` sets; until then the range is
 * zero and keys cannot move the view. With a mouse, its position is the offset, and key moves are
 * written back to it.
 */
#include "ui/panning.hpp"

#include <algorithm>

#include "base/settings.hpp"
#include "platform/mouse.hpp"
#include "ui/display.hpp"
#include "ui/font.hpp"
#include "ui/keyboard.hpp"

namespace ui {
namespace {

platform::Point screen_pan;
platform::Point pan_range;

int moved(int pan, int range, Scan back, Scan forward, Scan to_start, Scan to_end) {
    if (key_is_down(to_end)) return range;
    if (key_is_down(to_start)) return 0;
    // Opposite keys held together cancel out.
    return std::clamp(pan + key_is_down(forward) - key_is_down(back), 0, range);
}

}  // namespace

void init_panning(const VideoMode& mode) {
    using base::config;
    screen_pan = {};
    // The part of the layout that does not fit, in pixels: 132 columns in a view of 80 give 52 * 8
    // = 416. A layout that fits gives 0.
    pan_range = {std::max(mode.geometry.max_columns - mode.work_maxcol, 0) * kGlyphWidth,
                 std::max(mode.geometry.scr_rows - mode.work_maxln, 0) * kGlyphHeight};
    if (mouse_present) {
        platform::reset_mouse(pan_range, {config.mouse_hspeed, config.mouse_vspeed, config.mouse_threshold});
    }
}

void pan_by_keys() {
    if (!ctrl_tab_pressed()) return;
    // Starts from the mouse's position if there is one, so keys go on from where the mouse left
    // the view.
    const platform::Point from = current_pan();
    screen_pan = {moved(from.x, pan_range.x, Scan::left, Scan::right, Scan::home, Scan::end),
                  moved(from.y, pan_range.y, Scan::up, Scan::down, Scan::page_up, Scan::page_down)};
    if (mouse_present) platform::set_mouse_position(screen_pan);
}

platform::Point current_pan() { return mouse_present ? platform::mouse_position() : screen_pan; }

}  // namespace ui
