/*
 * Moves macro data by two routes: through the shared clipboard, and directly between an
 * FM-register row and an instrument. Copying records the kind of object, the table it came from
 * and the FM column beside the data; pasting first tests these against the cursor and then follows
 * the clipboard's table type. A single row sits at place 1 of the clipboard's table, which both
 * directions rely on. The instrument route turns the levels round and keeps triggers out of the
 * exchange.
 */
#include "editors/instruments/macros/clipboard.hpp"

#include <algorithm>
#include <vector>

#include "base/scope.hpp"
#include "editors/instruments/instrument_list.hpp"
#include "engine/current_song.hpp"
#include "workspace/change_watch.hpp"
#include "workspace/copy_menu.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/macros/fm_columns.hpp"

namespace editors::macros {
namespace {

using namespace engine;
using namespace workspace;

int macro_copy_menu_pos = 1;

tREGISTER_TABLE_DEF& fm_row(const Editor& editor) { return editor.fm().rows[editor.at.fm_row]; }

tFM_INST_DATA without_trigger(tFM_INST_DATA registers) {
    // Clears every other bit of this byte, which is where a row keeps its trigger.
    registers.feedback_connection &= fm::kFeedback.mask() | fm::kConnection.mask();
    return registers;
}

// A row's levels are loudness and an instrument's attenuation, so this converts in either direction.
tFM_INST_DATA with_levels_inverted(tFM_INST_DATA registers) {
    // The XOR flips just the level bits, so key scaling is kept: a six-bit level of 10 becomes 53,
    // and 53 becomes 10 again.
    registers.mod_ksl_level ^= fm::kLevel.mask();
    registers.car_ksl_level ^= fm::kLevel.mask();
    return registers;
}

// The trigger belongs to the row's place in the macro, not to its sound, so it stays.
void overwrite(tREGISTER_TABLE_DEF& row, tREGISTER_TABLE_DEF source) {
    source.fm_data = without_trigger(source.fm_data);
    // Has to read the row's trigger before the assignment below replaces it.
    set_trigger(source, trigger_of(row));
    row = source;
}

void paste_fm(const Editor& editor) {
    const tREGISTER_TABLE& copied = clipboard.fmreg_table;
    tREGISTER_TABLE& table = editor.fm();
    if (clipboard.object_type == objMacroTableLine) {
        overwrite(fm_row(editor), copied.rows[1]);
    } else if (clipboard.object_type == objMacroTableColumn) {
        // The column is the one copied, wherever the cursor is now, and its values go back into
        // the same field.
        const workspace::FmField& field = fm_field_at(clipboard.fmreg_column);
        for (int row = 1; row <= kMacroRows; ++row) field.set(table.rows[row], field.value(copied.rows[row]));
    } else {
        // These numbers are held over the assignment, so the table keeps its links to its own
        // arpeggio and vibrato.
        const base::ScopedValue own_arpeggio(table.arpeggio_table);
        const base::ScopedValue own_vibrato(table.vibrato_table);
        table = copied;
    }
}

// For an arpeggio or a vibrato table.
template <class Record>
void paste_values(Record& table, const Record& copied, int row) {
    switch (clipboard.object_type) {
    case objMacroTableLine: table.data[row] = copied.data[1]; break;
    // Only the rows; the default case brings the header, such as length and loop, as well.
    case objMacroTableColumn: table.data = copied.data; break;
    default: table = copied; break;
    }
}

bool clipboard_suits(const Editor& editor) {
    const bool same_table = clipboard.macro_table_type == editor.table();
    switch (clipboard.object_type) {
    case objMacroTableLine: return same_table && editor.on_rows();
    // An FM-register column needs no matching cursor, since paste_fm() takes its target from
    // editor.fm() and its column from the clipboard.
    case objMacroTableColumn: return same_table || clipboard.macro_table_type == mttFM_reg_table;
    case objMacroTable: return same_table;
    default: return false;
    }
}

}  // namespace

void copy_object(const Editor& editor, tCOPY_OBJECT object) {
    clipboard.reset(object);
    clipboard.macro_table_type = editor.table();
    clipboard.fmreg_column = editor.at.fm_column;

    // The table goes as a whole, and a single row is read from its first place.
    const auto put_row_first = [&](auto& rows) {
        // Works on the clipboard's copy: with the cursor on row 5, row 5 is written over row 1
        // there and the song is untouched.
        if (object == objMacroTableLine) rows[1] = rows[editor.row()];
    };
    switch (editor.table()) {
    case mttFM_reg_table: clipboard.fmreg_table = editor.fm(); return put_row_first(clipboard.fmreg_table.rows);
    case mttArpeggio_table:
        clipboard.macro_table.arpeggio = editor.arpeggio();
        return put_row_first(clipboard.macro_table.arpeggio.data);
    case mttVibrato_table:
        clipboard.macro_table.vibrato = editor.vibrato();
        return put_row_first(clipboard.macro_table.vibrato.data);
    }
}

void paste_object(Editor& editor) {
    if (!clipboard_suits(editor)) return;
    switch (clipboard.macro_table_type) {
    case mttFM_reg_table: paste_fm(editor); break;
    case mttArpeggio_table: paste_values(editor.arpeggio(), clipboard.macro_table.arpeggio, editor.row()); break;
    case mttVibrato_table: paste_values(editor.vibrato(), clipboard.macro_table.vibrato, editor.row()); break;
    }
    if (clipboard.object_type == objMacroTableLine) editor.step_row(kForward);
}

void copy_by_menu(Editor& editor) {
    std::vector offered{objMacroTable};
    if (editor.on_rows()) offered = {objMacroTableLine, objMacroTableColumn, objMacroTable};
    if (const auto object = choose_copy_object(offered, macro_copy_menu_pos)) copy_object(editor, *object);
}

void take_instrument(Editor& editor, int instrument) {
    const tZENKOVRA_INS& source = songdata.instruments[instrument];
    tREGISTER_TABLE_DEF& row = fm_row(editor);
    // The slide and the trigger stay the row's own, and a duration of 0 is raised to 1 while 5
    // stays 5.
    overwrite(row, {.fm_data = with_levels_inverted(source.fm_data),
                    .freq_slide = row.freq_slide,
                    .panning = source.panning,
                    .duration = std::max<std::uint8_t>(row.duration, 1)});
    editor.step_row(kForward);
}

void paste_from_instrument(Editor& editor) {
    const auto chosen = INSTRUMENT_CONTROL_alt("FM-REGiSTER MACRO: PASTE DATA FROM iNSTRUMENT", editor.paste_source);
    if (!chosen) return;
    // Made after the choice and before the first write, so the whole change falls inside its
    // lifetime and a cancelled dialog never creates it.
    const ChangeWatch watch;
    editor.paste_source = *chosen;
    take_instrument(editor, *chosen);
}

void paste_to_instrument(Editor& editor) {
    const auto chosen = INSTRUMENT_CONTROL_alt("FM-REGiSTER MACRO: PASTE DATA TO iNSTRUMENT", editor.paste_target);
    if (!chosen) return;
    const ChangeWatch watch;
    editor.paste_target = *chosen;
    const tZENKOVRA_INS& edited = songdata.instruments[current_instrument];
    // `fine_tune` and `perc_voice` come not from the row but from the instrument being edited. The
    // value is complete before it is assigned, which matters when that same instrument is chosen.
    songdata.instruments[*chosen] = {.fm_data = with_levels_inverted(without_trigger(fm_row(editor).fm_data)),
                                     .panning = fm_row(editor).panning,
                                     .fine_tune = edited.fine_tune,
                                     .perc_voice = edited.perc_voice};
}

}  // namespace editors::macros
