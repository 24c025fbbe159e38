/*
 * Runs the macro editor as a series of windows over one Editor. Inside a window, edit reads keys
 * and passes them to the handlers for the header or the current table. A key that needs another
 * window makes edit return a command; open_window closes its window by returning, and MACRO_EDITOR
 * runs the command and opens the editor again. A null command ends the loop. The Editor outlives
 * the windows, so its state carries over from one to the next.
 */
#include "editors/instruments/macro_editor.hpp"

#include "base/scope.hpp"
#include "base/trace.hpp"
#include "browsers/macro_bank.hpp"
#include "editors/instruments/commands.hpp"
#include "editors/instruments/macros/clipboard.hpp"
#include "editors/instruments/macros/display.hpp"
#include "editors/instruments/macros/header_keys.hpp"
#include "editors/instruments/macros/pages.hpp"
#include "editors/instruments/macros/preview.hpp"
#include "editors/instruments/macros/row_keys.hpp"
#include "engine/voice.hpp"
#include "tools/choice_dialogs.hpp"
#include "ui/keyboard.hpp"
#include "ui/window.hpp"
#include "workspace/change_watch.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/file_state.hpp"
#include "workspace/help.hpp"

namespace editors {
namespace {

using namespace macros;
using namespace ui;
using namespace workspace;

// In an arpeggio or a vibrato table it asks a bank for tables of that kind, and elsewhere for an instrument.
void load(Editor& editor) {
    const bool tables_only = editor.table() != mttFM_reg_table;
    if (tables_only) {
        load_arpeggio_macros = editor.table() == mttArpeggio_table;
        load_vibrato_macros = editor.table() == mttVibrato_table;
        av_arpeggio_table = editor.current_arpeggio_table();
        av_vibrato_table = editor.current_vibrato_table();
    } else {
        // An instrument that has just one of the two tables loads only that kind; one with both,
        // or with neither, loads both.
        load_arpeggio_macros = editor.has(mttArpeggio_table) || !editor.has(mttVibrato_table);
        load_vibrato_macros = editor.has(mttVibrato_table) || !editor.has(mttArpeggio_table);
    }
    // Both flags return to their former values when the function ends, so later file commands
    // aren't affected.
    const base::ScopedValue only(load_av_macros_only, tables_only);
    const base::ScopedValue quick(quick_file_command, false);
    tools::FILE_open(tables_only ? tools::kMacroBankMasks : tools::kInstrumentMasks);
    // The file may have replaced the instrument's data, so the engine has to load it afresh.
    engine::reload_instrument(instrument_list_pos);
}

void save(Editor& editor) { save_instrument_file(editor.edits_instrument() ? "q9f" : "q9w"); }

void save_bank(Editor& editor) {
    // Ctrl+F2 does nothing in the arpeggio and vibrato editor, where save already writes this
    // format.
    if (editor.edits_instrument()) save_instrument_file("q9w");
}

// A table that is chosen there goes into the slot that is shown.
void browse(Editor& editor) {
    // The browser works through these two globals; they point at the shown tables while it is open
    // and are restored afterwards.
    const base::ScopedValue arpeggio(av_arpeggio_table, editor.current_arpeggio_table());
    const base::ScopedValue vibrato(av_vibrato_table, editor.current_vibrato_table());
    browsers::MACRO_BROWSER({.instrument_part = editor.table() == mttFM_reg_table, .instrument_bound = false});
}

void show_help(Editor& editor) { Help(editor.edits_instrument() ? "macro_editor" : "macro_editor_(av)"); }

using Command = void (*)(Editor&);

// The editor's window is closed while one of these runs.
Command command_of(const Editor& editor, Key key) {
    // Enter and Ctrl+Enter open a window only with Shift on the FM table's field. Otherwise they
    // give null, as other keys do, and edit hands them to the ordinary handlers.
    const bool asks_for_instrument = editor.at.field == kFmTableField && shift_pressed();
    switch (key) {
    case kF1: return show_help;
    case kF2:
    case kCtrlS: return save;
    case kCtrlF2: return save_bank;
    case kF3:
    case kCtrlL: return load;
    case kCtrlM: return browse;
    case kCtrlO: return [](Editor&) { tools::OCTAVE_CONTROL(); };
    case kAltC: return ctrl_pressed() ? nullptr : copy_by_menu;
    case kEnter: return asks_for_instrument ? paste_to_instrument : nullptr;
    case kCtrlEnter: return asks_for_instrument ? paste_from_instrument : nullptr;
    default: return nullptr;
    }
}

Key read_key(Editor& editor) {
    // Off the rows, the header reads its value through an input of its own; on them, a single key
    // is read with the cursor on the current cell.
    if (!editor.on_rows()) return read_header_value(editor);
    text_cursor.pos = page_cursor(editor);
    ShowCursor();
    return as_punctuation_command(getkey());
}

void field_keys(Editor& editor, Key key) {
    if (!editor.on_rows()) return header_field_keys(editor, key);
    switch (editor.table()) {
    case mttFM_reg_table: return fmreg_table_keys(editor, key);
    case mttArpeggio_table: return arpeggio_table_keys(editor, key);
    case mttVibrato_table: return vibrato_table_keys(editor, key);
    }
}

// Reads keys until one asks for another window, which it returns, or until Esc.
Command edit(Editor& editor) {
    for (;;) {
        // The field is checked before the redraw, since the last key may have left the cursor on
        // one that no longer applies.
        editor.keep_field_valid();
        refresh(editor);

        Key key = read_key(editor);
        if (const Command command = command_of(editor, key)) return command;
        // The key that ends the preview takes the place of Space, so an Esc from there leaves the
        // editor too.
        if (key == kSpace && !shift_pressed()) key = run_preview(editor);
        if (key == kEsc) return nullptr;
        common_macro_keys(editor, key);
        table_shape_keys(editor, key);
        field_keys(editor, key);
        keyboard_reset_buffer_alt();
    }
}

Command open_window(Editor& editor) {
    // Null here also ends MACRO_EDITOR's loop, so no window opens again once the program is
    // quitting.
    if (quit_program) return nullptr;
    const ChangeWatch watch(ChangeWatch::Markers::ignored);
    const Window window;
    // Operators switched off for the preview are on again each time the window opens.
    editor.preview_operator_enabled = kAllOperators;

    const Command command = edit(editor);
    // Leaving the arpeggio and vibrato editor with Shift held, by Esc or for a command, assigns
    // the two shown tables to the instrument. This happens before the watch ends, so the
    // assignment falls within it.
    if (!editor.edits_instrument() && shift_pressed()) {
        editor.fm().arpeggio_table = editor.current_arpeggio_table();
        editor.fm().vibrato_table = editor.current_vibrato_table();
    }
    return command;
}

}  // namespace

void MACRO_EDITOR(MacroMode mode, int instrument) {
    base::trace("ZNKVEXT4:MACRO_EDITOR");
    // The mode and the selected instrument are set before the Editor is built and stay set while
    // its commands run.
    macro_editor_mode = mode;
    select_instrument(instrument);
    Editor editor(mode);
    while (const Command command = open_window(editor)) command(editor);
}

}  // namespace editors
