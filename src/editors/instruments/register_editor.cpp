/*
 * Runs the window in which an instrument's registers are edited, one operator at a time.
 * INSTRUMENT_CONTROL_edit() alternates between RegisterEditor::run(), which keeps the window open
 * and hands each key to a chain of handlers, and the command that run() returned, which works with
 * the window closed. The handlers share the cursor, the chosen operator and the enabled operators,
 * and they follow the current instrument's layout, which decides what fields and operators there
 * are. Changes to values are followed by reapply_current_instrument().
 */
#include "editors/instruments/register_editor.hpp"

#include <algorithm>
#include <string>

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "base/trace.hpp"
#include "editors/instruments/commands.hpp"
#include "editors/instruments/macro_editor.hpp"
#include "editors/instruments/registers/page.hpp"
#include "engine/voice.hpp"
#include "tools/choice_dialogs.hpp"
#include "ui/keyboard.hpp"
#include "ui/window.hpp"
#include "workspace/change_watch.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/help.hpp"
#include "workspace/instrument_pair.hpp"
#include "workspace/marks.hpp"
#include "workspace/position_bank.hpp"

namespace editors {
namespace {

using namespace ui;
using namespace workspace;
using registers::Control, registers::current_layout, registers::Group, registers::Layout, registers::Operator;

// What is remembered of the operator last edited.
constexpr int kCarrierLast = 1;
constexpr int kModulatorLast = 2;

// Built from the instrument that is current at the time of the call. For instrument 16 the
// carrier's column is kept under "?instrument_editor?10?carrier?hpos".
std::string position_key(std::string_view name) {
    return "?instrument_editor?" + base::byte2hex(current_instrument) + std::string(name);
}

std::string cursor_key(Operator op, std::string_view axis) {
    return position_key(op == Operator::carrier ? "?carrier" : "?modulator") + std::string(axis);
}

bool single_operator() { return current_layout() == Layout::single_operator; }

using Command = void (*)();

// The editor's window is closed while one of these runs.
Command command_of(Key key) {
    // Returns the command without running it, since the caller's window is still open at this
    // point. A null pointer means that the key belongs to the handlers.
    switch (key) {
    case kF1: return [] { Help("instrument_editor"); };
    case kF2:
    case kCtrlS: return [] { save_instrument_file("q9i"); };
    case kShiftF2: return [] { save_instrument_file("q9f"); };
    case kF3:
    case kCtrlL: return [] { open_instrument_file(tools::WholeBank::refused); };
    case kCtrlQ: return [] { MACRO_EDITOR(MacroMode::instrument, current_instrument); };
    case kCtrlE: return [] { MACRO_EDITOR(MacroMode::arpeggio_vibrato, current_instrument); };
    case kCtrlO: return tools::OCTAVE_CONTROL;
    default: return nullptr;
    }
}

class RegisterEditor : registers::EditorState {
public:
    // The operator has to be settled first, because the cursor's row and column are kept
    // separately for each of the two. A single-operator layout always takes the modulator.
    // Positions below 1 are raised to the first row or column.
    void recall_position() {
        if (!base::config.remember_ins_pos) return;
        if (single_operator() || get_bank_position(position_key("?carrier")) == kModulatorLast) {
            op = Operator::modulator;
        }
        cursor = &registers::field_at(std::max(1, get_bank_position(cursor_key(op, "?vpos"))),
                                      std::max(1, get_bank_position(cursor_key(op, "?hpos"))), current_layout());
    }

    void remember_position() const {
        if (!base::config.remember_ins_pos) return;
        add_bank_position(position_key("?carrier"), kAnyTag, op == Operator::carrier ? kCarrierLast : kModulatorLast);
        remember_cursor();
    }

    // Keeps the window open until a key asks for another one, which it returns, or until Esc.
    Command run() {
        // Declared before the window and so destroyed after it: the window is gone by the time the
        // watch ends, and both are gone before a returned command runs.
        const ChangeWatch watch(ChangeWatch::Markers::ignored);
        const Window window;
        // run() starts again after each command, which may have left another instrument selected
        // or changed this one, so the operator and cursor are fitted anew.
        show_instrument(current_instrument);
        while (!quit_program) {
            // The key before may have changed the layout, so the cursor's place is looked up again
            // before the page is drawn with it.
            keep_cursor_on_page();
            page_refresh(*this);

            const Key key = getkey();
            if (key == kEsc) break;
            // A command's key never reaches the handlers below. Any other key passes through all
            // of them in this order.
            if (const Command command = command_of(key)) return command;
            handle_cursor_key(key);
            handle_edit_key(key);
            handle_operator_key(key, operator_enabled);
            handle_voice_key(key);
            // Last, for a Shift that is touched while the note B sounds must not make a bass drum.
            INSTRUMENT_test(key, current_instrument, get_4op_pair(), Macros::on, operator_enabled);
            keyboard_reset_buffer();
        }
        return nullptr;
    }

private:
    void remember_cursor() const {
        if (!base::config.remember_ins_pos) return;
        add_bank_position(cursor_key(op, "?hpos"), kAnyTag, cursor->column);
        add_bank_position(cursor_key(op, "?vpos"), kAnyTag, cursor->row);
    }

    void keep_cursor_on_page() { cursor = &registers::field_at(cursor->row, cursor->column, current_layout()); }

    // Does nothing if the layout lacks the group. In a group of choices the cursor lands on the
    // field of the value now set for the operator, elsewhere on the group's single field.
    void go_to(Group group) {
        if (!group_exists(group, current_layout())) return;
        cursor = control_of(group) == Control::choice ? &field_of(group, value_of(group, op)) : &field_of(group);
    }

    // For use after the operator or the instrument has changed. In a group of choices the same
    // place may no longer be the chosen value, so the cursor moves to the one that is.
    void sync_cursor_to_value() {
        keep_cursor_on_page();
        if (control_of(cursor->group) == Control::choice) go_to(cursor->group);
    }

    void show_instrument(int instrument) {
        select_instrument(instrument);
        // Set before the cursor is synchronised, which reads the value of this operator.
        if (single_operator()) op = Operator::modulator;
        sync_cursor_to_value();
    }

    void step_instrument(int step) {
        const int instrument = current_instrument + step;
        if (instrument < 1 || instrument > engine::kInstruments) return;
        unmark_instruments();
        // The carrier is only a first choice, as show_instrument() turns to the modulator if the
        // new instrument has a single operator.
        op = Operator::carrier;
        operator_enabled = kAllOperators;
        show_instrument(instrument);
    }

    // Forward goes from a carrier to its modulator, and on to the carrier of a pair's other instrument.
    void step_operator(int step) {
        if (single_operator()) return;
        op = registers::other_operator(op);
        // A step forward that arrives at a carrier, or a step back that arrives at a modulator,
        // has left the instrument. In a pair it then goes on to the other one; without a pair it
        // stays and only the operator changes.
        const Operator entered = step == kForward ? Operator::carrier : Operator::modulator;
        const auto pair = get_4op_pair();
        if (pair && op == entered) show_instrument(current_instrument == pair->first ? pair->second : pair->first);
    }

    void step_group(int step) {
        // Kept before step_operator(), which may show another instrument and move the cursor to a
        // different group.
        const Group group = cursor->group;
        // Going forward from the multiplier or back from the attack also changes the operator, so
        // repeated Tabs pass through both operators and, in a pair, through both instruments.
        if (group == (step == kForward ? Group::multiplier : Group::attack)) step_operator(step);
        go_to(group_beside(group, step, current_layout()));
    }

    void press_enter() {
        if (single_operator()) return;
        if (shift_pressed()) {
            registers::copy_other_operator(op);
            return reapply_current_instrument();
        }
        // Must come before the step, for the key under which the place is kept depends on the
        // operator and instrument that are being left.
        remember_cursor();
        step_operator(kForward);
        // step_operator() synchronises the cursor only when it shows another instrument, so this
        // covers a change of operator within the same one.
        sync_cursor_to_value();
    }

    // Ctrl only switches the envelope preview and leaves the instrument alone. Plain Space selects
    // the field under the cursor for the current operator.
    void press_space() {
        if (ctrl_pressed()) {
            registers::adsr_preview_on = !registers::adsr_preview_on;
        } else {
            select_field(*cursor, op);
            reapply_current_instrument();
        }
    }

    void press_bracket(int step) { shift_pressed() ? step_macro_speedup(step) : step_instrument(step); }

    void adjust(int step) {
        step_value(cursor->group, op, step);
        reapply_current_instrument();
    }

    void handle_cursor_key(Key key) {
        const Layout layout = current_layout();
        switch (key) {
        case kUp: cursor = &field_in_next_row(*cursor, kBack, layout); break;
        case kDown: cursor = &field_in_next_row(*cursor, kForward, layout); break;
        case kLeft: cursor = &field_beside(*cursor, kBack, layout); break;
        case kRight: cursor = &field_beside(*cursor, kForward, layout); break;
        // Home and End take the ends of the complete list, whatever the layout.
        // keep_cursor_on_page() fits the result before the next drawing.
        case kHome: cursor = &registers::all_fields().front(); break;
        case kEnd: cursor = &registers::all_fields().back(); break;
        case kTab: step_group(kForward); break;
        case kShiftTab: step_group(kBack); break;
        case kAltA: go_to(Group::attack); break;
        case kAltD: go_to(Group::decay); break;
        case kAltS: go_to(Group::sustain_level); break;
        case kAltR: go_to(Group::release); break;
        case kAltW: go_to(Group::waveform); break;
        case kAltO: go_to(Group::output_level); break;
        case kAltK: go_to(Group::key_scaling); break;
        case kAltP: go_to(Group::panning); break;
        case kAltC: go_to(Group::connection); break;
        case kAltF: go_to(Group::feedback); break;
        case kAltT: go_to(Group::fine_tune); break;
        case kAltE: go_to(Group::envelope_type); break;
        case kAltM: go_to(Group::multiplier); break;
        }
    }

    void handle_edit_key(Key key) {
        switch (key) {
        case kPgUp:
        case kPlus:
        case kNumPlus: adjust(kForward); break;
        case kPgDn:
        case kMinus:
        case kNumMinus: adjust(kBack); break;
        case kSpace: press_space(); break;
        case kEnter: press_enter(); break;
        case kCtrlLBracket: press_bracket(kBack); break;
        case kCtrlRBracket: press_bracket(kForward); break;
        case kF7: engine::reset_all_channels(); break;
        }
    }
};

}  // namespace

// The remembered place is recalled once, before the first window, and the editor object outlives
// the commands, so the cursor and operator carry over from one window to the next. The loop ends
// when run() returns null, after Esc or when the program quits, and the place is then kept for the
// instrument that is current at that moment.
void INSTRUMENT_CONTROL_edit() {
    base::trace("INSTEDIT:INSTRUMENT_CONTROL_edit");
    RegisterEditor editor;
    editor.recall_position();
    while (const Command command = editor.run()) command();
    editor.remember_position();
}

}  // namespace editors
