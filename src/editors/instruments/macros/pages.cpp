/*
 * Draws one macro table as a framed page whose cursor row stays on a fixed line while the other
 * rows move past it. page_rows() builds a short-lived Page, which takes what it needs from the
 * editor and the layout and then draws the frame, the rows and the scroll bars over one another.
 * page_cursor() uses the same layout positions, so the text cursor falls on the characters that
 * the page has drawn.
 */
#include "editors/instruments/macros/pages.hpp"

#include <string>

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "ui/scroll_bar.hpp"
#include "ui/window.hpp"
#include "workspace/attributes.hpp"
#include "workspace/macros/fm_columns.hpp"
#include "workspace/macros/row_text.hpp"

namespace editors::macros {
namespace {

using namespace ui;
using namespace workspace;
using base::colors;
using engine::kMacroRows;

constexpr int kColumnBarLength = 13;

Attr plain_attr() { return on_macro(colors.macro_text); }
Attr grey_attr() { return on_macro(colors.macro_text_dis); }

class Page {
public:
    // A missing arpeggio or vibrato table isn't asked for its row and is shown from row 1. The
    // FM-register table is asked in either case.
    Page(const Editor& editor, Table table)
        : editor_(editor),
          table_(table),
          in_use_(editor.has(table)),
          has_cursor_(editor.at.field == rows_field(table)),
          cursor_row_(in_use_ || table == mttFM_reg_table ? editor.row(table) : 1),
          frame_(editor.layout.frame_of(table)),
          bar_attr_(in_use_ ? colors.macro_scrbar_bckg + colors.macro_scrbar_text : grey_attr()),
          thumb_attr_(in_use_ ? colors.macro_scrbar_bckg + colors.macro_scrbar_mark : grey_attr()) {}

    void draw() const {
        Frame(frame_.x1, frame_.y1, frame_.x2, frame_.y2, plain_attr(), "", plain_attr(), border(), kNoShadow);
        for (int y = frame_.y1 + 1; y < frame_.y2; ++y) {
            const int row = cursor_row_ + y - editor_.layout.cursor_y();
            if (row >= 1 && row <= kMacroRows) draw_row(row, y);
        }
        VScrollBar(frame_.x2 + 1, frame_.y1 + 1, frame_.y2 - frame_.y1 - 1, kMacroRows, cursor_row_, bar_attr_,
                   thumb_attr_);
        if (table_ == mttFM_reg_table) draw_column_guides();
    }

private:
    const Border& border() const { return has_cursor_ ? kDoubleBorder : kSingleBorder; }

    // "~" encloses what has the row's colour, and "`" what is disabled.
    std::string values_text(int row) const {
        if (table_ == mttFM_reg_table) {
            const auto& data = editor_.fm().rows[row];
            // The trigger glyph and the values take the row's colour, and the dotted line between
            // them keeps the plain one.
            return std::string{'~', trigger_glyph(data), '~', glyph::kDottedVertical, '~'} +
                   visible_fmreg_str(data, columns_without_effect(), editor_.at.fm_hpos,
                                     editor_.layout.fm_text_width()) +
                   '~';
        }
        // Without the table a zero stands in for each value, and the editor isn't asked for data
        // that it doesn't have.
        if (table_ == mttArpeggio_table) return " ~" + arpeggio_str(in_use_ ? editor_.arpeggio().data[row] : 0) + '~';
        return " ~" + vibrato_str(in_use_ ? editor_.vibrato().data[row] : 0) + '~';
    }

    void draw_row(int row, int y) const {
        // The widths here must agree with Layout::values_x(). A space, two digits, a space and the
        // line take five characters after the frame's edge; the trigger glyph and its divider take
        // two more, which puts the FM-register values at 8 from the edge. The other tables have
        // one space instead and begin at 7.
        const std::string text = " ~" + base::byte2hex(row) + "~ " + glyph::kVertical + values_text(row) + ' ';
        const int x = frame_.x1 + 1;
        // Tested before the cursor's row, so that a missing table shows no highlighted row and its
        // header is never consulted.
        if (!in_use_) {
            ShowC3Str(x, y, text, grey_attr(), grey_attr(), grey_attr());
        } else if (row == cursor_row_) {
            ShowC3Str(x, y, text, colors.macro_current_bckg + colors.macro_current,
                      editor_.header(table_).cursor_row_attr(row),
                      colors.macro_current_bckg + colors.macro_current_dis);
        } else {
            ShowC3Str(x, y, text, plain_attr(), editor_.header(table_).row_attr(row), grey_attr());
        }
    }

    void draw_column_guides() const {
        const int width = editor_.layout.fm_text_width();
        // The column marks replace part of the frame's top edge, so they come after Frame(). They
        // are cut with the same fm_hpos and width as the rows, which keeps them above their
        // columns.
        ShowStr(editor_.layout.values_x(table_), frame_.y1,
                _str1(border().top, columns_without_effect(), editor_.at.fm_hpos, width), plain_attr());
        // When the whole row is in view there is nothing to scroll, and the frame's lower edge
        // stays unbroken.
        if (width == kFmRowWidth) return;
        HScrollBar(frame_.x2 - kColumnBarLength, frame_.y2, kColumnBarLength, kFmColumns, editor_.at.fm_column,
                   bar_attr_, thumb_attr_);
    }

    const Editor& editor_;
    Table table_;
    bool in_use_;
    bool has_cursor_;
    int cursor_row_;
    Rect frame_;
    Attr bar_attr_;
    Attr thumb_attr_;
};

}  // namespace

void page_rows(const Editor& editor, Table table) { Page(editor, table).draw(); }

// Places count from 1, so place 1 is the first character of the values. The line doesn't depend on
// the row, since the rows move and the cursor doesn't.
Point page_cursor(const Editor& editor) {
    const Table table = editor.table();
    const int place = table == mttFM_reg_table    ? editor.at.fm_xpos
                      : table == mttVibrato_table ? editor.at.vib_digit
                                                  : 1;
    return {editor.layout.values_x(table) + place - 1, editor.layout.cursor_y()};
}

}  // namespace editors::macros
