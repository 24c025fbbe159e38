/*
 * Turns a macro table into vertical bars. The constructors copy a value for every row and gather
 * the largest magnitude on the way, so the scale is complete before anything is drawn. Drawing
 * then makes a strip of six cells for each row around the cursor, scaled to that magnitude, and
 * takes its colour from the table's header.
 */
#include "workspace/macros/bar_graph.hpp"

#include <algorithm>
#include <cstdlib>

#include "base/rounding.hpp"
#include "base/settings.hpp"
#include "base/strings.hpp"
#include "ui/glyphs.hpp"
#include "workspace/attributes.hpp"
#include "workspace/note_names.hpp"

namespace workspace {
namespace {

using namespace engine;
using base::colors;
namespace glyph = ui::glyph;

constexpr int kHalfHeight = BarGraph::kHeight / 2;

}  // namespace

std::string _gfx_bar_str(BarDirection direction, int steps) {
    // Without this, a bar of no steps would ask for a tip of 0, while the tips below run from 1 to
    // a full cell.
    if (steps == 0) return {};
    // Subtracting 1 leaves an exactly filled last cell to the tip: a bar of one cell's steps has
    // no full cells and a full tip, and one step more gives a full cell and a tip of 1.
    const int full_cells = (steps - 1) / glyph::kBarStepsPerCell;
    const int tip = steps - full_cells * glyph::kBarStepsPerCell;
    const std::string body = base::repeat(glyph::kFullBlock, full_cells);
    return direction == BarDirection::up ? glyph::rising_bar(tip) + body : body + glyph::hanging_bar(tip);
}

// A disabled field is coloured like a table that has no rows in use.
BarGraph::BarGraph(const tREGISTER_TABLE& table, const FmField& field, const tDIS_FMREG_COL& disabled)
    : header_(field.is_disabled(disabled) ? MacroHeader{} : MacroHeader::of(table)),
      style_(field.is_signed() ? Style::both_ways : Style::rising) {
    // Rows beyond the macro's length count towards the scale as well. `style_` must be set by now,
    // since `set_value` uses it to tell notes from offsets.
    for (int row = 1; row <= kMacroRows; ++row) set_value(row, field.value(table.rows[row]));
}

BarGraph::BarGraph(const tARPEGGIO_TABLE& table) : header_(MacroHeader::of(table)), style_(Style::rising_or_note) {
    for (int row = 1; row <= kMacroRows; ++row) set_value(row, table.data[row]);
}

BarGraph::BarGraph(const tVIBRATO_TABLE& table) : header_(MacroHeader::of(table)), style_(Style::both_ways) {
    for (int row = 1; row <= kMacroRows; ++row) set_value(row, table.data[row]);
}

void BarGraph::set_value(int row, int value) {
    values_[row] = value;
    if (!is_note(value)) largest_ = std::max(largest_, std::abs(value));
}

// From the top down.
std::string BarGraph::strip(int value) const {
    if (is_note(value)) {
        // The string runs downwards, so padding on its left puts the name at the bottom of the
        // graph.
        return base::PadStrLeft(base::ReplaceChar(note_names(value - kArpeggioFixedNote), '-', glyph::kDiamond),
                                kHeight);
    }
    const int cells = style_ == Style::both_ways ? kHalfHeight : kHeight;
    // With a largest value of 40, a value of 20 fills 3 of the 6 cells when bars rise from the
    // bottom, and half of the 3 cells on its side when they go both ways. `full_scale()` is at
    // least 1, so an empty table does not divide by 0.
    const int steps = base::round_half_even(1.0 * std::abs(value) * cells * glyph::kBarStepsPerCell / full_scale());
    // A negative bar hangs from the middle, below a blank upper half.
    const std::string text = value < 0 ? base::repeat(' ', cells) + _gfx_bar_str(BarDirection::down, steps)
                                       : base::PadStrLeft(_gfx_bar_str(BarDirection::up, steps), cells);
    return base::PadStrRight(text, kHeight);
}

void BarGraph::draw(ui::Point corner, int reach, int cursor_row, ui::Attr pointer_attr) const {
    const ui::Attr text_attr = on_macro(colors.macro_text);
    // With a reach of 10 the cursor's bar is 11 columns right of the left axis, and the right axis
    // is at 22.
    const int middle = corner.x + 1 + reach;

    std::string axis(kHeight, glyph::kVertical);
    // The zero mark is on the third cell when bars go both ways, and on the sixth otherwise.
    axis[(style_ == Style::both_ways ? kHalfHeight : kHeight) - 1] = glyph::kAxisZero;
    ui::ShowVStr(corner.x, corner.y, axis, text_attr);
    ui::ShowVStr(middle + reach + 1, corner.y, axis, text_attr);

    for (int offset = -reach; offset <= reach; ++offset) {
        const int row = cursor_row + offset;
        const bool exists = values_.has(row);
        // Places before the first row or after the last are drawn too, with value 0, so that old
        // bars do not remain there when the cursor nears an end.
        ui::ShowVStr(middle + offset, corner.y, strip(exists ? values_[row] : 0),
                     exists ? header_.row_attr(row) : text_attr);
    }
    ui::ShowStr(middle, corner.y - 1, {&glyph::kGraphCursorAbove, 1}, pointer_attr);
    ui::ShowStr(middle, corner.y + kHeight, {&glyph::kGraphCursorBelow, 1}, pointer_attr);
}

void BarGraph::draw_scale(ui::Point top, std::string_view largest, int width, ui::Attr attr, Align align) const {
    const auto label = [&](int line, std::string_view text) {
        // Padding to the full width, also for the empty labels below, erases a longer label from
        // an earlier draw.
        const auto pad = align == Align::left ? base::PadStrRight : base::PadStrLeft;
        ui::ShowStr(top.x, top.y + line, pad(text, width, ' '), attr);
    };
    const bool both_ways = style_ == Style::both_ways;
    label(0, largest);
    label(1, "+");
    label(kHeight - 2, both_ways ? "-" : "");
    label(kHeight - 1, both_ways ? largest : "");
}

}  // namespace workspace
