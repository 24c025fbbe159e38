/*
 * Holds one editor position for each mode, and resets by kind of table: the places within such a
 * table go back to 1 in both modes.
 */
#include "workspace/macro_editor_state.hpp"

#include <string>

#include "workspace/position_bank.hpp"

namespace workspace {
namespace {

// By mode.
MacroEditorPosition positions[] = {{.field = kFirstFmField}, {.field = kFirstArpeggioField}};

}  // namespace

// The mode's number is the index, so the initializers above must follow the order of the
// enumerators.
MacroEditorPosition& macro_editor_positions(MacroMode mode) { return positions[static_cast<int>(mode)]; }

void reset_fm_macro_positions() {
    // The other mode keeps its field, because it starts on an arpeggio field instead.
    macro_editor_positions(MacroMode::instrument).field = kFirstFmField;
    for (MacroEditorPosition& position : positions) {
        position.fm_column = position.fm_row = position.fm_hpos = position.fm_xpos = 1;
    }
    reset_bank_positions(std::string(kInternalInstrumentData) + "?macro?");
}

void reset_arp_vib_macro_positions() {
    macro_editor_positions(MacroMode::arpeggio_vibrato).field = kFirstArpeggioField;
    for (MacroEditorPosition& position : positions) position.arp_row = position.vib_digit = position.vib_row = 1;
    reset_bank_positions(std::string(kInternalInstrumentData) + "?macro_av?");
}

}  // namespace workspace
