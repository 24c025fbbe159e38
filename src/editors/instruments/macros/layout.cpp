#include "editors/instruments/macros/layout.hpp"

#include <algorithm>

#include "ui/window.hpp"

namespace editors::macros {
namespace {

using ui::geometry;

// From corner to corner.
constexpr int kWidth = 81;
constexpr int kHeight = 24;

// What the larger screen modes add. The columns are enough for the whole of an FM-register row.
constexpr int kMostExtraColumns = 26;
constexpr int kFewExtraRows = 10, kManyExtraRows = 20;
constexpr int kTallScreenRows = 48;

// From the window's corner, before any is added.
constexpr int kFmX = 2, kArpeggioX = 48, kVibratoX = 65;
constexpr int kFramesY = 11;

// Of an arpeggio's or a vibrato's row.
constexpr int kValueWidth = 3;

int extra_columns(workspace::MacroMode mode) {
    if (ui::is_default_screen_mode() || mode != workspace::MacroMode::instrument) return 0;

    return std::min(kMostExtraColumns, geometry.scr_columns - (kWidth + 1) - ui::kShadowWidth);
}

int extra_rows() {
    if (ui::is_default_screen_mode()) return 0;
    return geometry.hard_maxln < kTallScreenRows ? kFewExtraRows : kManyExtraRows;
}

}  // namespace

Layout::Layout(workspace::MacroMode mode)
    : extra_width_(extra_columns(mode)), window_(ui::centered_box(kWidth + extra_width_, kHeight + extra_rows())) {}

int Layout::left_of(Table table) const {
    if (table == mttFM_reg_table) return window_.x1 + kFmX;
    return window_.x1 + extra_width_ + (table == mttArpeggio_table ? kArpeggioX : kVibratoX);
}

ui::Point Layout::value_position(int field) const {
    const Table table = field_at(field).table;
    return {left_of(table) + label_width(table), header_y() + field - first_field(table)};
}

ui::Rect Layout::frame_of(Table table) const {
    const int values_width = table == mttFM_reg_table ? fm_text_width() : kValueWidth;
    return {left_of(table), window_.y1 + kFramesY, values_x(table) + values_width + 1, window_.y2 - 3};
}

int Layout::cursor_y() const {
    const ui::Rect frame = frame_of(mttFM_reg_table);
    return (frame.y1 + frame.y2) / 2;
}

}  // namespace editors::macros
