#include "editors/instruments/macros/layout.hpp"

#include <algorithm>

namespace editors::macros {
namespace {

using ui::geometry;

// From corner to corner.
constexpr int kWidth = 81;
constexpr int kHeight = 24;

int extra_columns(workspace::MacroMode mode) {
    if (ui::is_default_screen_mode() || mode != workspace::MacroMode::instrument) return 0;
    // 26 show the whole of an FM-register row. The corner cell and the shadow need room too.
    return std::min(26, geometry.scr_columns - kWidth - 3);
}

int extra_rows() {
    if (ui::is_default_screen_mode()) return 0;
    return geometry.hard_maxln < 48 ? 10 : 20;
}

}  // namespace

Layout::Layout(workspace::MacroMode mode)
    : extra_width_(extra_columns(mode)), window_(ui::centered_box(kWidth + extra_width_, kHeight + extra_rows())) {}

int Layout::left_of(Table table) const {
    if (table == mttFM_reg_table) return window_.x1 + 2;
    return window_.x1 + extra_width_ + (table == mttArpeggio_table ? 48 : 65);
}

ui::Point Layout::value_position(int field) const {
    const Table table = field_at(field).table;
    return {left_of(table) + label_width(table), header_y() + field - first_field(table)};
}

ui::Rect Layout::frame_of(Table table) const {
    const int values_width = table == mttFM_reg_table ? fm_text_width() : 3;
    return {left_of(table), window_.y1 + 11, values_x(table) + values_width + 1, window_.y2 - 3};
}

int Layout::cursor_y() const {
    const ui::Rect frame = frame_of(mttFM_reg_table);
    return (frame.y1 + frame.y2) / 2;
}

}  // namespace editors::macros
