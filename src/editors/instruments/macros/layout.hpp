// Where things lie in the macro editor's window. In the larger screen modes its tables show more rows, and the
// FM-register table more of each row.
#pragma once

#include "editors/instruments/macros/fields.hpp"
#include "ui/geometry.hpp"

namespace editors::macros {

class Layout {
public:
    explicit Layout(workspace::MacroMode mode);

    const ui::Rect& window() const { return window_; }
    int extra_width() const { return extra_width_; }

    // The left edge of a table's title, header and frame.
    int left_of(Table table) const;

    int title_y() const { return window_.y1 + 2; }
    int header_y() const { return window_.y1 + 4; }
    int hint_y() const { return window_.y2 - 1; }

    static int label_width(Table table) { return table == mttFM_reg_table ? 15 : 12; }
    // Of a field in a header.
    ui::Point value_position(int field) const;

    ui::Rect frame_of(Table table) const;

    // The cursor keeps to the middle line, and the rows move past it.
    int cursor_y() const;
    // The first character of a row's values.
    int values_x(Table table) const { return left_of(table) + (table == mttFM_reg_table ? 8 : 7); }
    // How many characters of an FM-register row are in view.
    int fm_text_width() const { return 31 + extra_width_; }

private:
    int extra_width_ = 0;
    ui::Rect window_;
};

}  // namespace editors::macros
