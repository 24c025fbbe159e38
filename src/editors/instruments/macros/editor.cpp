/*
 * Ties the cursor to the song's data: the field it is in gives a table and a role, and these
 * select the value, header or row to work on. The accessors for tables, header values and rows
 * return references into songdata or the stored cursor position, so writing through them takes
 * effect there even from a const method. arpeggio() and vibrato() need has() to be true first.
 */
#include "editors/instruments/macros/editor.hpp"

#include <algorithm>
#include <iterator>

#include "engine/current_song.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/entry_mode.hpp"
#include "workspace/macros/fm_columns.hpp"

namespace editors::macros {
namespace {

using namespace engine;
using namespace workspace;

template <class Record>
std::uint8_t& common_value(Record& table, Role role) {
    switch (role) {
    case Role::loop_begin: return table.loop_begin;
    case Role::loop_length: return table.loop_length;
    case Role::keyoff: return table.keyoff_pos;
    default: return table.length;
    }
}

}  // namespace

// `at` refers to a position kept outside the editor, so the cursor's place outlives it.
Editor::Editor(MacroMode mode)
    : mode(mode),
      layout(mode),
      at(macro_editor_positions(mode)),
      paste_source(instrument_list_pos),
      paste_target(instrument_list_pos) {}

// A load from the instrument mode may have left a free slot at 0.
int Editor::current_arpeggio_table() const {
    // An instrument's 0 passes through and means no table; a free 0 becomes 1, so that mode has
    // both tables at all times.
    return edits_instrument() ? fm().arpeggio_table : std::max(1, av_arpeggio_table);
}

int Editor::current_vibrato_table() const {
    return edits_instrument() ? fm().vibrato_table : std::max(1, av_vibrato_table);
}

void Editor::step_slot(int step) {
    if (table() == mttFM_reg_table) return;
    const bool of_arpeggio = table() == mttArpeggio_table;
    // Steps stop at the ends, so 1 - 1 stays 1 and stepping cannot take the table away from under
    // the cursor.
    const int slot =
        std::clamp((of_arpeggio ? current_arpeggio_table() : current_vibrato_table()) + step, 1, kMacroSlots);
    if (edits_instrument()) {
        (of_arpeggio ? fm().arpeggio_table : fm().vibrato_table) = slot;
    } else {
        (of_arpeggio ? av_arpeggio_table : av_vibrato_table) = slot;
    }
}

bool Editor::has(Table table) const {
    if (table == mttFM_reg_table) return edits_instrument();
    return (table == mttArpeggio_table ? current_arpeggio_table() : current_vibrato_table()) != 0;
}

tREGISTER_TABLE& Editor::fm() const { return songdata.fmreg_tables[current_instrument]; }
tARPEGGIO_TABLE& Editor::arpeggio() const { return songdata.arp_vib_tables[current_arpeggio_table()].arpeggio; }
tVIBRATO_TABLE& Editor::vibrato() const { return songdata.arp_vib_tables[current_vibrato_table()].vibrato; }

std::uint8_t& Editor::header_value(Table table, Role role) const {
    // Only speed and the shared roles look at the table; the slots are the FM table's and the
    // delay is the vibrato's.
    switch (role) {
    case Role::arpeggio_slot: return fm().arpeggio_table;
    case Role::vibrato_slot: return fm().vibrato_table;
    case Role::speed: return table == mttArpeggio_table ? arpeggio().speed : vibrato().speed;
    case Role::delay: return vibrato().delay;
    default:
        if (table == mttFM_reg_table) return common_value(fm(), role);
        return table == mttArpeggio_table ? common_value(arpeggio(), role) : common_value(vibrato(), role);
    }
}

MacroHeader Editor::header(Table table) const {
    if (table == mttFM_reg_table) return MacroHeader::of(fm());
    return table == mttArpeggio_table ? MacroHeader::of(arpeggio()) : MacroHeader::of(vibrato());
}

int& Editor::row(Table table) const {
    if (table == mttFM_reg_table) return at.fm_row;
    return table == mttArpeggio_table ? at.arp_row : at.vib_row;
}

void Editor::keep_field_valid() {
    if (!has(table())) at.field = edits_instrument() ? kFirstFmField : kFirstArpeggioField;
}

Table Editor::table_beside(int step) const {
    constexpr int kCount = std::size(kTables);
    Table beside = table();
    do {
        // The enumerator is the index, so kTables must follow the order of the enumeration. Adding
        // kCount keeps a step back from 0 in range: (0 - 1 + 3) % 3 = 2. An instrument with a
        // vibrato but no arpeggio goes from FM straight on to the vibrato.
        beside = kTables[(beside + step + kCount) % kCount];
    } while (!has(beside));
    return beside;
}

// From the FM table's vibrato number, say, which has no counterpart, the cursor lands on LENGTH.
void Editor::cross_to_table(int step) { at.field = field_number(table_beside(step), field().role); }

// When cycled() gives nothing, the row stays as it is.
void Editor::step_row(int step) { row() = cycled(row() + step, kMacroRows).value_or(row()); }

void Editor::fit_keyoff() { header_value(table(), Role::keyoff) = header().fitted_keyoff(); }

tDIS_FMREG_COL& disabled_columns() { return songdata.dis_fmreg_cols[current_instrument]; }

// A value derived for display; switching is done through disabled_columns().
tDIS_FMREG_COL columns_without_effect() {
    return fields_without_effect(disabled_columns(), songdata.instruments[current_instrument]);
}

}  // namespace editors::macros
