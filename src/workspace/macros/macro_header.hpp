// What the headers of the three kinds of macro table have in common, and what that makes of a table's rows.
#pragma once

#include "ui/screen.hpp"

namespace workspace {

struct MacroHeader {
    int length = 0;
    int loop_begin = 0;
    int loop_length = 0;
    int keyoff_pos = 0;

    // Of an FM-register, an arpeggio or a vibrato table.
    template <class Table>
    static MacroHeader of(const Table& table) {
        return {table.length, table.loop_begin, table.loop_length, table.keyoff_pos};
    }

    bool has_loop() const { return loop_begin != 0 && loop_length != 0; }
    // It may lie beyond the last row that a table has.
    int row_after_loop() const { return loop_begin + loop_length; }

    // A released note must get out of the loop, so its key-off lies behind it, if it has one.
    bool allows_keyoff_at(int row) const { return row == 0 || !has_loop() || row >= row_after_loop(); }
    // The key-off moved behind the loop if need be; none if no row is left there.
    int fitted_keyoff() const;

    // Jumps that stop at the last row in use on their way to the table's first or last row.
    int toward_start(int row) const;
    int toward_end(int row) const;

    // The colours tell the rows that are unused, in the loop, or from the key-off on.
    ui::Attr row_attr(int row) const;
    ui::Attr cursor_row_attr(int row) const;
};

}  // namespace workspace
