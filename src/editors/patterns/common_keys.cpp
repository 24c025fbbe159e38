/*
 * Turns keys into actions and frames each pass of a key loop with the same first and last steps. A
 * pass starts with begin_editor_pass, or with watch_monitor_keys alone, and ends with finish_pass,
 * which polls the mode keys as held keys. Between the two, a caller can ask find_window_key for an
 * action and run it. The modes, the current instrument and the record delay that these functions
 * change are shared workspace state.
 */
#include "editors/patterns/common_keys.hpp"

#include <algorithm>

#include "base/scope.hpp"
#include "base/settings.hpp"
#include "browsers/macro_bank.hpp"
#include "editors/instruments/instrument_list.hpp"
#include "editors/instruments/macro_editor.hpp"
#include "editors/instruments/register_editor.hpp"
#include "editors/patterns/trace_mode.hpp"
#include "engine/current_song.hpp"
#include "engine/sequencer.hpp"
#include "tools/choice_dialogs.hpp"
#include "tools/file_commands.hpp"
#include "tools/message_board.hpp"
#include "tools/monitor.hpp"
#include "tools/nuke.hpp"
#include "tools/rearrange.hpp"
#include "tools/remap.hpp"
#include "tools/replace.hpp"
#include "tools/song_variables.hpp"
#include "tools/transpose.hpp"
#include "ui/cursor.hpp"
#include "ui/keyboard.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/entry_mode.hpp"
#include "workspace/file_state.hpp"
#include "workspace/instrument_pair.hpp"
#include "workspace/marks.hpp"
#include "workspace/recorder_state.hpp"
#include "workspace/views/pattern_view.hpp"
#include "workspace/views/status_display.hpp"

namespace editors {
namespace {

using base::config;
using namespace tools;
using namespace ui;
using namespace workspace;

void save_module() { FILE_save("q9m"); }
void open_module() { FILE_open(kModuleAndPatternMasks); }

void without_asking(Action file_command) {
    const base::ScopedValue quick(quick_file_command, true);
    file_command();
}

void edit_song_variables() {
    // The song may lose the tracks that are being recorded.
    leave_note_recorder();
    SONG_VARIABLES();
}

}  // namespace

// The lambdas capture nothing, so they convert to the plain function pointer of Action. The macro
// editor's instrument is therefore read when the action runs, not when the key is looked up.
Action find_window_key(Key key) {
    switch (key) {
    case kCtrlI: return [] { INSTRUMENT_CONTROL(); };
    case kCtrlE: return [] { INSTRUMENT_CONTROL_edit(); };
    case kCtrlQ: return [] { MACRO_EDITOR(MacroMode::instrument, current_instrument); };
    case kCtrlG: return [] { MACRO_EDITOR(MacroMode::arpeggio_vibrato, current_instrument); };
    case kCtrlM: return [] { browsers::MACRO_BROWSER(); };
    case kCtrlR: return [] { REMAP(); };
    case kCtrlT: return [] { TRANSPOSE(); };
    case kCtrlX: return [] { REARRANGE(); };
    case kCtrlH: return [] { REPLACE(); };
    case kCtrlO: return [] { OCTAVE_CONTROL(); };
    case kAltL: return [] { LINE_MARKING_SETUP(); };
    case kCtrlF: return edit_song_variables;
    case kCtrlD: return [] { DEBUG_INFO(); };
    case kCtrlB: return [] { MESSAGE_BOARD(); };
    case kCtrlA:
    case kF4: return [] { NUKE(); };
    case kCtrlS:
    case kF2: return save_module;
    case kShiftF2: return [] { without_asking(save_module); };
    case kCtrlF2: return [] { FILE_save("q9t"); };
    case kCtrlL:
    case kF3: return open_module;
    case kShiftF3: return [] { without_asking(open_module); };
    default: return nullptr;
    }
}

void toggle_line_marking() {
    // At zero rows per beat the setting is left as it was.
    if (engine::rows_per_beat_setting != 0) config.mark_lines = !config.mark_lines;
}

// The step must be 1 or -1, because the loop stops only on meeting the last instrument exactly.
void step_current_instrument(int step) {
    if (shift_pressed()) return;
    const int last = step > 0 ? engine::kInstruments : 1;
    const bool two_marked = count_marked_instruments() == 2;
    // Skipping is decided once, before the move. If 5 and 6 form the pair, a step up from 5 passes
    // 6 and stops at 7. At the end of the list it stops even inside a pair.
    const bool skip_pairs = two_marked && get_4op_pair();

    if (current_instrument != last) {
        do {
            current_instrument += step;
        } while (skip_pairs && current_instrument != last && get_4op_pair());
        // Two marks are kept because they may define a pair; any other number is dropped, but only
        // when the instrument has really changed.
        if (!two_marked) unmark_instruments();
    }
    instrument_list_pos = current_instrument;
    keyboard_reset_buffer();
}

void step_record_delay(int step) {
    if (notes_snap_to_beats()) return;
    // The delay can reach back no further than the history of play positions has entries.
    record_delay_rows = std::clamp(record_delay_rows + step, 0, engine::play_pos_history.size());
}

void watch_monitor_keys() {
    if (!ctrl_pressed() || !alt_pressed()) return;
    DEBUG_INFO();
    refresh_views();
}

// Tracing comes first, as it can change what the views and the cursor have to show.
void begin_editor_pass(Point (*cursor_cell)()) {
    // Stepping in the monitor leaves the song traced.
    if (tracing) PATTERN_trace();
    refresh_views();
    text_cursor.pos = cursor_cell();
    ShowCursor();
    watch_monitor_keys();
}

bool mode_key_held() { return key_is_down(Scan::f11) || key_is_down(Scan::f12); }

void finish_pass() {
    keyboard_reset_buffer_alt();
    if (ctrl_pressed() || alt_pressed()) return;

    if (key_is_down(Scan::f11) && !shift_pressed()) {
        cycle_entry_mode();
    } else if (key_is_down(Scan::f12)) {
        // Shift selects which of the two flags is flipped. Shift+F11 gets past the branch above
        // and does nothing unless F12 is down too.
        bool& mode = shift_pressed() ? record_on_beats : config.linefeed;
        mode = !mode;
    } else {
        return;
    }
    status_refresh();
    // The keys are polled, so without this wait the mode would change again on every pass while
    // the key stays down.
    wait_until_key_released();
    keyboard_reset_buffer();
}

}  // namespace editors
