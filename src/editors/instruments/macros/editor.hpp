// The state of an open macro editor. It holds no data of the song: it edits the current instrument's table, and the
// slots that it shows, in place.
#pragma once

#include <cstdint>

#include "editors/instruments/commands.hpp"
#include "editors/instruments/macros/fields.hpp"
#include "editors/instruments/macros/layout.hpp"
#include "workspace/audition.hpp"
#include "workspace/macros/macro_header.hpp"

namespace editors::macros {

struct Editor {
    explicit Editor(workspace::MacroMode mode);

    const workspace::MacroMode mode;
    const Layout layout;
    workspace::MacroEditorPosition& at;

    workspace::OperatorSwitches preview_operator_enabled = workspace::kAllOperators;
    bool preview_keyoff_loop = false;

    // The instruments that a row was last taken from and given to.
    int paste_source;
    int paste_target;

    bool edits_instrument() const { return mode == workspace::MacroMode::instrument; }

    // The slots shown: the instrument's own, which may be 0, or those chosen freely.
    int current_arpeggio_table() const;
    int current_vibrato_table() const;
    // Within 1 to 255. Nothing happens in the FM-register table, which is no slot.
    void step_slot(int step);

    // Whether the cursor can go there. What follows is only for the tables that the editor has.
    bool has(Table table) const;

    engine::tREGISTER_TABLE& fm() const;
    engine::tARPEGGIO_TABLE& arpeggio() const;
    engine::tVIBRATO_TABLE& vibrato() const;

    std::uint8_t& header_value(Table table, Role role) const;
    workspace::MacroHeader header(Table table) const;
    int& row(Table table) const;

    // Those under the cursor.
    const Field& field() const { return field_at(at.field); }
    Table table() const { return field().table; }
    bool on_rows() const { return field().role == Role::rows; }
    workspace::MacroHeader header() const { return header(table()); }
    int& row() const { return row(table()); }

    // Goes to the first field if the cursor's table is gone.
    void keep_field_valid();
    // The tables form a ring, which may be down to the one that the cursor is in.
    Table table_beside(int step) const;
    // To the field of the same role there.
    void cross_to_table(int step);
    // Wraps if `cycle_pattern` is on.
    void step_row(int step);
    // Moves the key-off out of the loop.
    void fit_keyoff();
};

// The switches of the instrument's FM columns, and how they show.
engine::tDIS_FMREG_COL& disabled_columns();
engine::tDIS_FMREG_COL columns_without_effect();

}  // namespace editors::macros
