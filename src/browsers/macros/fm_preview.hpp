// The lower part of the instrument macro browser: an FM-register macro's header, the graph of one of its fields, and
// six of its rows.
#pragma once

#include "browsers/macros/browser_window.hpp"
#include "browsers/macros/macro_source.hpp"
#include "workspace/macros/fm_columns.hpp"

namespace browsers {

class FmPreview {
public:
    FmPreview(const BrowserWindow& window, const BrowserPositions& positions);

    void remember(const BrowserPositions& positions) const;

    // The cursor keys with Shift, and Ctrl+Home and Ctrl+End.
    void handle_key(ui::Key key);

    void draw(const engine::tFIXED_SONGDATA& song, int instrument) const;

private:
    int widening() const;
    int separator() const;
    int text_left() const;
    int text_width() const;
    int cursor_row() const { return page_ + row_cursor_ - 1; }
    const workspace::FmField& field() const { return workspace::fm_field_at(column_); }

    void step_row(int direction);
    void turn_page(int direction);
    void step_column(int direction);
    void go_to_column(int column);

    void draw_rules() const;
    void draw_header(const engine::tREGISTER_TABLE& table) const;
    void draw_graph(const engine::tREGISTER_TABLE& table, const engine::tDIS_FMREG_COL& disabled) const;
    void draw_rows(const engine::tREGISTER_TABLE& table, const engine::tDIS_FMREG_COL& disabled) const;

    const BrowserWindow& window_;
    int page_;        // the first row in view
    int row_cursor_;  // among those in view
    int left_margin_;
    int column_ = 1;  // the first of its field
};

}  // namespace browsers
