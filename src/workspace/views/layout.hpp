// Where things lie on the main screen. Its boxes grow with the screen mode, so most places count from an edge.
#pragma once

#include "ui/geometry.hpp"

namespace workspace::layout {

// The pattern frame, from top to bottom.
inline constexpr int kPatternTitleRow = 8;
inline constexpr int kTrackHeaderRow = 9;
inline constexpr int kFieldIndicatorRow = 10;
inline constexpr int kFirstEventRow = 11;
inline int cursor_row() { return kFirstEventRow + ui::geometry.pattern_rows_visible / 2 - 1; }
inline int meter_row() { return kFirstEventRow + ui::geometry.pattern_rows_visible; }

inline int status_line_row() { return meter_row() + 1; }

// The analyser's bars stand between a top and a bottom row.
inline constexpr int kAnalyserBarRows = 7;
inline int analyser_top_row() { return status_line_row() + 1; }
inline constexpr int kAnalyserLeftX = 5;
inline int analyser_right_x() { return ui::geometry.scr_columns - 6; }

// The line numbers, which are four cells wide.
inline constexpr int kLeftMarginX = 3;
inline int right_margin_x() { return ui::geometry.scr_columns - 7; }

// A track's events are this wide, and a line parts them from the next track's.
inline constexpr int kTrackWidth = 14;
inline constexpr int kTrackPitch = kTrackWidth + 1;

// The left edge of a column of the view; the columns count from 1.
constexpr int track_x(int column) { return 8 + (column - 1) * kTrackPitch; }

// The fields of an event, from that edge.
inline constexpr int kNoteOffset = 0, kInstrumentOffset = 4, kEffect1Offset = 7, kEffect2Offset = 11;

// The status box: the rows of its labels, and the two columns of its values.
inline constexpr int kPositionRow = 3, kLineRow = 4, kSpeedRow = 5, kStateRow = 6, kStatusBottomRow = 7;
inline constexpr int kLabelX = 3, kFirstValueX = 17, kSecondValueX = 20;

// The order box.
inline constexpr int kOrderTitleRow = 2;
inline constexpr int kOrderColumnWidth = 7;
inline constexpr int kOrderPatternOffset = 3;
inline int order_x(int column) { return 19 + column * kOrderColumnWidth + ui::geometry.order_xshift; }
inline int order_box_right() {
    return 24 + ui::geometry.order_columns * kOrderColumnWidth + 2 * ui::geometry.order_xshift;
}

}  // namespace workspace::layout
