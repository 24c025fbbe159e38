// The graph of a macro table: a bar for each of the rows around a cursor, scaled to the table's largest value.
#pragma once

#include <string>
#include <string_view>

#include "engine/instrument.hpp"
#include "workspace/macros/fm_columns.hpp"
#include "workspace/macros/macro_header.hpp"

namespace workspace {

enum class BarDirection { up, down };

// The cells of one bar, from the top down. A cell holds `ui::glyph::kBarStepsPerCell` steps.
std::string _gfx_bar_str(BarDirection direction, int steps);

class BarGraph {
public:
    static constexpr int kHeight = 6;

    BarGraph(const engine::tREGISTER_TABLE& table, const FmField& field, const engine::tDIS_FMREG_COL& disabled);
    // A fixed note has its name in place of a bar, and no part in the scale.
    explicit BarGraph(const engine::tARPEGGIO_TABLE& table);
    explicit BarGraph(const engine::tVIBRATO_TABLE& table);

    // The largest magnitude, which may be 0.
    int largest() const { return largest_; }
    // What a bar of full height stands for.
    int full_scale() const { return largest_ > 0 ? largest_ : 1; }

    // `corner` is the top of the left axis. `reach` rows on either side of the cursor's lie between the two axes. The
    // two pointers at the cursor are drawn into the double lines above and below the graph.
    void draw(ui::Point corner, int reach, int cursor_row, ui::Attr pointer_attr) const;

    // The labels beside an axis: `largest` as the caller writes it, and the signs.
    enum class Align { left, right };
    void draw_scale(ui::Point top, std::string_view largest, int width, ui::Attr attr, Align align = Align::left) const;

private:
    enum class Style { rising, rising_or_note, both_ways };

    void set_value(int row, int value);
    bool is_note(int value) const { return style_ == Style::rising_or_note && value >= engine::kArpeggioFixedNote; }
    std::string strip(int value) const;

    MacroHeader header_;
    Style style_;
    base::Array1<int, engine::kMacroRows> values_{};
    int largest_ = 0;
};

}  // namespace workspace
