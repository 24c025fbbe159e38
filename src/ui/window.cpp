/*
 * Draws boxes straight into `main_screen` and, while a window is open, marks the cells they take
 * in its covers. A Window copies the whole screen, covers included, when it is made and puts that
 * copy back when it ends. Nested windows must therefore end in the reverse order of their making.
 */
#include "ui/window.hpp"

#include <algorithm>
#include <string>

#include "base/settings.hpp"
#include "base/trace.hpp"

namespace ui {
namespace {

constexpr std::uint8_t kShadowAttr = 0x07;

int open_windows = 0;

template <class Visit>
void for_each_offset(const Rect& area, Visit visit) {
    for (int y = area.y1; y <= area.y2; ++y) {
        // The offsets are clamped to the screen's cells, so a box or shadow that reaches past the
        // top or bottom writes nothing outside the array.
        const int first = std::max(calc_cell_offset(area.x1, y), 0);
        const int last = std::min(calc_cell_offset(area.x2, y), tSCREEN_MEM::kCells - 1);
        for (int offset = first; offset <= last; ++offset) visit(offset);
    }
}

// The frames of the main screen are drawn while no window is open, and cover nothing.
void cover(int offset, Cover by) {
    // A mark is only ever raised here, so the higher one stays where areas overlap. Restoring a
    // backup lowers it again.
    if (open_windows > 0) main_screen.covers[offset] = std::max(main_screen.covers[offset], by);
}

void clear(const Rect& area, Attr attr) {
    for_each_offset(area, [attr](int offset) {
        main_screen.cells[offset] = {' ', static_cast<std::uint8_t>(attr)};
        cover(offset, Cover::window);
    });
}

void draw_border(const Rect& box, Attr attr, const Border& border) {
    // A box from column 10 to 50 has 39 cells between its corners. The lower limit of 0 keeps a
    // negative count from becoming a huge string length.
    const int inner_width = std::max(box.x2 - box.x1 - 1, 0);
    const int inner_height = std::max(box.y2 - box.y1 - 1, 0);
    ShowStr(box.x1, box.y1, border.top_left + std::string(inner_width, border.top) + border.top_right, attr);
    ShowVStr(box.x1, box.y1 + 1, std::string(inner_height, border.left), attr);
    ShowVStr(box.x2, box.y1 + 1, std::string(inner_height, border.right), attr);
    ShowStr(box.x1, box.y2, border.bottom_left + std::string(inner_width, border.bottom) + border.bottom_right, attr);
}

void cast_shadow(const Rect& box) {
    const auto darken = [](int offset) {
        main_screen.cells[offset].attribute = kShadowAttr;
        cover(offset, Cover::shadow);
    };
    // The characters stay and only their colours change. For columns 10 to 50 and rows 5 to 15,
    // this strip takes columns 51 and 52 of rows 6 to 16, and the next takes columns 12 to 50 of
    // row 16.
    for_each_offset({box.x2 + 1, box.y1 + 1, box.x2 + kShadowWidth, box.y2 + 1}, darken);
    for_each_offset({box.x1 + kShadowWidth, box.y2 + 1, box.x2, box.y2 + 1}, darken);
}

}  // namespace

Window::Window() : screen_backup_(main_screen), saved_cursor_(text_cursor) {
    ++open_windows;
    HideCursor();
}

Window::~Window() {
    --open_windows;
    // The count has already dropped, so the redraw no longer takes this window for an open one.
    // The cursor comes last because this call hides it.
    move2screen();
    text_cursor = saved_cursor_;
}

void Window::move2screen() const {
    base::trace("TXTSCRIO:move2screen");
    main_screen = screen_backup_;
    // The backup is as old as the window, so the live views are drawn over it to bring them up to
    // date.
    if (redraw_proc) redraw_proc();
    HideCursor();
}

// Changes no cell, only the marks. `move2screen` drops them, so an area must be claimed again
// after it.
void Window::claim(const Rect& area) const {
    for_each_offset(area, [](int offset) { cover(offset, Cover::window); });
}

bool is_window_open() { return open_windows > 0; }

void Frame(int x1, int y1, int x2, int y2, Attr attr, std::string_view title, Attr title_attr, const Border& border,
           tFRAME_SETTING setting) {
    const Rect box{x1, y1, x2, y2};
    clear(box, attr);
    draw_border(box, attr, border);

    // The title goes over the border's top line, so it is cut to one character less than the box's
    // width.
    title = title.substr(0, std::max(x2 - x1, 0));
    ShowStr(x1 + half_up(x2 - x1 - static_cast<int>(title.size())), y1, title, title_attr);
    if (setting.shadow_enabled) cast_shadow(box);
}

Point centered_frame(int width, int height, std::string_view title, Attr attr, Attr title_attr, const Border& border) {
    const Rect box = centered_box(width, height);
    Frame(box.x1, box.y1, box.x2, box.y2, attr, title, title_attr, border);
    return {box.x1, box.y1};
}

Point centered_frame(int width, int height, std::string_view title) {
    using base::colors;
    return centered_frame(width, height, title, colors.dialog_background + colors.dialog_border,
                          colors.dialog_background + colors.dialog_title);
}

}  // namespace ui
