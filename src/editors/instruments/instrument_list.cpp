/*
 * Runs the instrument list as a loop around a menu. While the menu is open, its callback passes
 * keys to the edit, play and voice handlers and then redraws the list and summary. A key from the
 * command table closes the window first, runs its command and lets INSTRUMENT_CONTROL open the
 * list again. The handlers share current_instrument and the marks, so the callback selects the
 * highlighted line before it calls them. INSTRUMENT_CONTROL_alt opens the same list once, without
 * editing, and returns the choice.
 */
#include "editors/instruments/instrument_list.hpp"

#include <string>
#include <utility>

#include "base/trace.hpp"
#include "browsers/macro_bank.hpp"
#include "editors/instruments/commands.hpp"
#include "editors/instruments/list/clipboard.hpp"
#include "editors/instruments/list/play_keys.hpp"
#include "editors/instruments/list/view.hpp"
#include "editors/instruments/macro_editor.hpp"
#include "editors/instruments/register_editor.hpp"
#include "engine/current_song.hpp"
#include "formats/names.hpp"
#include "tools/choice_dialogs.hpp"
#include "tools/nuke.hpp"
#include "ui/keyboard.hpp"
#include "workspace/audition.hpp"
#include "workspace/change_watch.hpp"
#include "workspace/copy_menu.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/help.hpp"
#include "workspace/instrument_pair.hpp"
#include "workspace/marks.hpp"

namespace editors {
namespace {

using engine::songdata;
using namespace instrument_list;
using namespace ui;
using namespace workspace;

// The menu position is static and so outlives the call. If no type is chosen, copy_object isn't
// called and the clipboard keeps what it had.
void choose_and_copy() {
    static int copy_menu_pos = objInstrument;
    if (const auto type = choose_copy_object({objInstrument, objInstrumentBank}, copy_menu_pos)) copy_object(*type);
}

// The list is closed while one of these runs.
struct Command {
    KeyList keys;
    void (*run)();
};

// Serves twice: run_full_list makes these keys close the menu, and INSTRUMENT_CONTROL finds the
// command by the same keys, so a new command needs only a new row. The lambdas read
// current_instrument when they run, not when the table is built.
const Command kCommands[] = {
    {{kTab}, INSTRUMENT_CONTROL_edit},
    {{kShiftTab, kCtrlQ}, [] { MACRO_EDITOR(MacroMode::instrument, current_instrument); }},
    {{kCtrlE}, [] { MACRO_EDITOR(MacroMode::arpeggio_vibrato, current_instrument); }},
    {{kCtrlO}, tools::OCTAVE_CONTROL},
    {{kCtrlM}, [] { browsers::MACRO_BROWSER(); }},
    {{kAltC}, choose_and_copy},
    {{kCtrlA, kF4}, tools::NUKE},
    {{kF1}, [] { Help("instrument_control"); }},
    {{kF2, kCtrlS}, [] { save_instrument_file("q9i"); }},
    {{kShiftF2}, [] { save_instrument_file("q9f"); }},
    {{kCtrlF2}, [] { save_instrument_file("q9w"); }},
    {{kAltF2}, [] { save_instrument_file("q9b"); }},
    {{kF3, kCtrlL}, [] { open_instrument_file(tools::WholeBank::allowed); }},
    {{kShiftF3}, [] { open_instrument_file(tools::WholeBank::allowed, FileChoice::last_file); }},
};

// Keeps at most two marks, since swapping wants exactly two. With 3 and 7 marked, Space on 9
// leaves only 9 marked, while Space on 3 clears both.
void toggle_mark() {
    if (is_instrument_marked(current_instrument)) return unmark_instruments();
    if (count_marked_instruments() >= 2) unmark_instruments();
    mark_instrument(current_instrument);
}

// Tab is also a key of kCommands, so this is the list's share in a keystroke that leads to
// INSTRUMENT_CONTROL_edit. It does nothing for an instrument outside a pair.
void prepare_for_editor() {
    if (const auto pair = get_4op_pair()) make_pair_melodic(pair->first);
}

void handle_edit_key(Key key) {
    // The key codes for Ctrl+W, Ctrl+C, Ctrl+V and Alt+V don't tell whether Shift is held, so its
    // state is asked for separately.
    const bool shift = shift_pressed();
    switch (key) {
    case kSpace: toggle_mark(); break;
    case kTab: prepare_for_editor(); break;
    case kCtrlW: swap_marked_instruments(shift ? Contents::data : Contents::data_and_name); break;
    case kCtrlC: copy_object(shift ? objInstrumentWithMacros : objInstrument); break;
    case kCtrlV: paste_object(shift ? Contents::data : Contents::data_and_name); break;
    case kAltP: paste_object(Contents::data_and_name); break;
    case kAltV:
        if (!shift) paste_object(Contents::name);
        break;
    }
}

// Typing into a full field pushes a blank beyond its end, which no file would keep.
void rename_instrument(int instrument, const std::string& name) {
    // The edited text is the whole list line, so the prefix is skipped and only the description is
    // stored.
    engine::set_instrument_description(
        songdata, instrument,
        base::substring(name, engine::kInstrumentPrefixLength + 1, formats::kInstrumentDescriptionLength));
}

// The order matters: the handlers work on current_instrument, which has to follow the highlighted
// line before they see the key.
void instr_control_proc(ListMenu& list, Key key) {
    base::trace("ZNKVEXT4:instr_control_proc");
    select_instrument(list.curr_pos());
    handle_edit_key(key);
    handle_play_key(key);
    handle_voice_key(key);

    // Pasting and swapping may have changed names and data, so the lines and the summary are
    // renewed after the handlers and before the instrument is sounded.
    list.set_items(list_items());
    INSTRUMENT_CONTROL_page_refresh(current_instrument, Variant::full);
    INSTRUMENT_test(key, current_instrument, get_4op_pair(), Macros::on);
}

// Passes on no editing or playing keys and leaves current_instrument alone; it only shows and
// sounds the highlighted line, without macros.
void instr_control_proc_alt(ListMenu& list, Key key) {
    base::trace("ZNKVEXT4:instr_control_proc_alt");
    INSTRUMENT_CONTROL_page_refresh(list.curr_pos(), Variant::reduced);
    INSTRUMENT_test(key, list.curr_pos(), get_4op_pair(), Macros::off);
}

// The window lasts until the function returns, and so covers the whole run of the menu. Marks are
// dropped on every way out, also when a command closes the list for a moment.
MenuResult run_list(std::string_view title, Variant variant, tMENU_SETTING setting) {
    const Window window;
    keyboard_reset_buffer();
    draw_window(title, variant);
    const MenuResult result = ListMenu(list_items(), std::move(setting)).run();
    unmark_instruments();
    return result;
}

MenuResult run_full_list() {
    tMENU_SETTING setting = list_setting(instrument_list_pos);
    setting.edit_contents = rename_instrument;
    setting.edit_pos = engine::kInstrumentPrefixLength;
    setting.ext_proc = instr_control_proc;
    for (const Command& command : kCommands) {
        setting.terminate_keys.insert(setting.terminate_keys.end(), command.keys.begin(), command.keys.end());
    }

    // The markers are brought up to date before the watch begins, so that this update precedes
    // what it watches. The watch then lives until run_list has returned.
    engine::update_4op_markers(songdata);
    const ChangeWatch watch;
    return run_list(" iNSTRUMENT CONTROL (iNS_  ) ", Variant::full, std::move(setting));
}

}  // namespace

void INSTRUMENT_CONTROL() {
    base::trace("ZNKVEXT4:INSTRUMENT_CONTROL");
    // The flag is tested before each opening, so a command that sets it ends the loop. A closing
    // key that matches no command just opens the list again.
    while (!quit_program) {
        const MenuResult result = run_full_list();
        if (result.cancelled()) return;
        for (const Command& command : kCommands) {
            if (key_in_list(result.keystroke, command.keys)) command.run();
        }
    }
}

std::optional<int> INSTRUMENT_CONTROL_alt(std::string_view title, int start) {
    base::trace("ZNKVEXT4:INSTRUMENT_CONTROL_alt");
    engine::update_4op_markers(songdata);
    tMENU_SETTING setting = list_setting(start);
    setting.ext_proc = instr_control_proc_alt;
    const MenuResult result = run_list(" " + std::string(title) + " ", Variant::reduced, std::move(setting));
    if (result.cancelled()) return std::nullopt;
    return result.item;
}

}  // namespace editors
