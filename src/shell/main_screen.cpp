/*
 * Paints the fixed parts of the main screen: frames, the analyser's scale, the status labels and
 * the empty pattern grid. Rows and columns come from the shared layout and the current screen
 * geometry, so it has to be drawn again when the geometry changes. The frames go first, because
 * the labels and scales are written inside them.
 */
#include "shell/main_screen.hpp"

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "base/trace.hpp"
#include "ui/glyphs.hpp"
#include "ui/window.hpp"
#include "workspace/attributes.hpp"
#include "workspace/views/layout.hpp"

namespace shell {
namespace {

using base::colors;
using base::repeat;
using ui::Attr;
using ui::geometry;
using namespace ui::glyph;
using namespace workspace::layout;
using workspace::on_main;
using workspace::on_pattern;

constexpr int kStatusBoxRight = 24;
// The heading "LiNE" fills this width exactly, so a change here needs a new heading, or the header
// row no longer lines up.
constexpr int kMarginWidth = 4;  // for the line numbers

void draw_box(const ui::Rect& box, Attr attr, std::string_view title, const ui::Border& border = ui::kDoubleBorder) {
    ui::Frame(box.x1, box.y1, box.x2, box.y2, attr, title, attr, border, ui::kNoShadow);
}

void draw_boxes() {
    const Attr main = on_main(colors.main_border);
    // The two share a row, which the outer frame takes.
    draw_box({1, status_line_row(), geometry.scr_columns, geometry.scr_rows}, main, "");
    draw_box({1, 1, geometry.scr_columns, status_line_row()}, main, "- ZENDREL -", ui::kSingleBorder);

    draw_box({2, kOrderTitleRow, kStatusBoxRight, kStatusBottomRow}, colors.status_background + colors.status_border,
             " STATUS ");
    // Begins one column right of the status box, which spans columns 2 to 24, so the two stand
    // side by side without overlapping.
    draw_box({kStatusBoxRight + 1, kOrderTitleRow, order_box_right(), kStatusBottomRow},
             colors.order_background + colors.order_border, " PATTERN ORDER (  ) ");
}

void draw_status_labels() {
    // The ~ marks switch between the two colours: the names inside them get the static one, the
    // blanks and slashes outside the dynamic one.
    const auto label = [](int y, std::string_view text) {
        ui::ShowCStr(kLabelX, y, text, colors.status_background + colors.status_dynamic_txt,
                     colors.status_background + colors.status_static_txt);
    };
    label(kPositionRow, "~ORDER/PATTERN ~  /");
    label(kLineRow, "~ROW           ~");
    label(kSpeedRow, "~SPEED/TEMPO   ~  /");
}

void draw_analyser_scale() {
    const Attr attr = colors.analyzer_bckg + colors.analyzer;
    const int top = analyser_top_row();
    // A column of the grid from top to bottom: a cap, the bar rows and a foot. Seven bar rows make
    // nine cells, the same height as "MAX   MiN" below.
    const std::string grid = kAnalyserTop + repeat(kAnalyserEmpty, kAnalyserBarRows) + kAnalyserBottom;
    // Leaves out the first and last columns, which hold the outer frame. Columns beside the grid
    // are painted with blanks of the same height, so the whole band gets the analyser's
    // background.
    for (int x = 2; x < geometry.scr_columns; ++x) {
        const bool in_grid = x >= kAnalyserLeftX && x <= analyser_right_x();
        ui::ShowVStr(x, top, in_grid ? grid : repeat(' ', base::length(grid)), attr);
    }
    // Written after the loop, which has just painted column 3 and would cover it.
    ui::ShowVStr(3, top, "MAX   MiN", attr);

    // One entry per bar row, and an empty one gives a mark without a number. There must be as many
    // entries as rows, since a missing one would be a null pointer, from which no std::string can
    // be made.
    constexpr const char* kDecibels[kAnalyserBarRows] = {"47", "", "23", "", "12", "4", "2"};
    const int x = analyser_right_x() + 2;
    ui::ShowStr(x, top, "dB", attr);
    for (int row = 0; row < kAnalyserBarRows; ++row)
        ui::ShowStr(x, top + 1 + row, kAnalyserEmpty + std::string(kDecibels[row]), attr);
}

// The tracks' part of a row of the pattern frame.
std::string across_tracks(char fill, char separator) {
    // The first track has no separator before it, hence the count from 2. Three visible tracks
    // give three fills and two separators, or 3 * kTrackWidth + 2 cells.
    std::string line = repeat(fill, kTrackWidth);
    for (int column = 2; column <= geometry.pattern_tracks_visible; ++column)
        line += separator + repeat(fill, kTrackWidth);
    return line;
}

void draw_pattern_frame() {
    // Builds one full row, with the margin used twice because line numbers have room on both
    // sides. The rows line up just when `margin` is kMarginWidth long and `tracks` comes from
    // across_tracks: the width is then that of the tracks plus 12.
    const auto row = [](int y, char left, const std::string& margin, char junction, const std::string& tracks,
                        char right) {
        ui::ShowStr(2, y, left + margin + junction + tracks + junction + margin + right,
                    on_pattern(colors.pattern_border));
    };
    const std::string line = repeat(kDoubleHorizontal, kMarginWidth);
    const std::string blank_tracks = across_tracks(' ', kVertical);

    constexpr std::string_view kTitle = " PATTERN EDiTOR (  ) ";
    std::string top = across_tracks(kDoubleHorizontal, kDoubleHorizontal);
    // Centres the title by overwriting as many characters as it has, so the row keeps its width.
    // In a row of 61 the title's 21 leave 40, and it starts at offset 20.
    top.replace(ui::half_up(base::length(top) - base::length(kTitle)), kTitle.size(), kTitle);

    row(kPatternTitleRow, kDoubleTopLeft, line, kDoubleTeeDown, top, kDoubleTopRight);
    row(kTrackHeaderRow, kDoubleVertical, "LiNE", kDoubleVertical, blank_tracks, kDoubleVertical);
    row(kFieldIndicatorRow, kDoubleTeeRight, line, kDoubleCross, across_tracks(kDoubleHorizontal, kDoubleTeeSingleDown),
        kDoubleTeeLeft);
    // Stops one row short of the meter row, which holds the bottom edge.
    for (int y = kFirstEventRow; y < meter_row(); ++y)
        row(y, kDoubleVertical, repeat(' ', kMarginWidth), kDoubleVertical, blank_tracks, kDoubleVertical);
    row(meter_row(), kDoubleBottomLeft, line, kDoubleTeeUp, across_tracks(kDoubleHorizontal, kDoubleTeeSingleUp),
        kDoubleBottomRight);
}

}  // namespace

void PROGRAM_SCREEN_init() {
    base::trace("ZNKVEXT2:PROGRAM_SCREEN_init");
    draw_boxes();
    draw_analyser_scale();
    draw_status_labels();
    draw_pattern_frame();
}

}  // namespace shell
