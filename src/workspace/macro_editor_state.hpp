// What the macro editor remembers between openings. The file commands reset it, and the browsers and auditions read it.
#pragma once

namespace workspace {

enum class MacroMode {
    instrument,        // an instrument's FM-register table, and the arpeggio and vibrato tables that it names
    arpeggio_vibrato,  // the shared tables alone
};

// The editor's fields. Those of each table are its header's values, then its rows.
inline constexpr int kFirstFmField = 1, kFmTableField = 7;
inline constexpr int kFirstArpeggioField = 8, kArpeggioTableField = 13;
inline constexpr int kFirstVibratoField = 14, kVibratoTableField = 20;

// Everything counts from 1.
struct MacroEditorPosition {
    int field = kFirstFmField;
    int fm_column = 1;
    int fm_row = 1;
    int fm_hpos = 1;  // the first visible character of the rows
    int fm_xpos = 1;  // the cursor's place among the visible ones
    int arp_row = 1;
    int vib_digit = 1;
    int vib_row = 1;
};

// Each mode has its own.
MacroEditorPosition& macro_editor_positions(MacroMode mode);

// For when the tables of that kind are cleared or replaced. They reset the macro browsers' positions too.
void reset_fm_macro_positions();
void reset_arp_vib_macro_positions();

// The mode in which the editor is open, or last was.
inline MacroMode macro_editor_mode = MacroMode::instrument;

// The slots that the arpeggio/vibrato mode shows.
inline int av_arpeggio_table = 1;
inline int av_vibrato_table = 1;

// What the editor asks of the open command: the shared tables of a bank without its instruments, and which kinds.
inline bool load_av_macros_only = false;
inline bool load_arpeggio_macros = false;
inline bool load_vibrato_macros = false;

}  // namespace workspace
