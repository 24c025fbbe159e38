/*
 * Plays the current instrument from the piano keys with the macro tables that the editor shows.
 * run_preview() calls play_voice() over and over: the inner loop keeps one voice until a key
 * either ends the preview or changes what is to be heard, and in the second case
 * common_macro_keys() carries out the change before the next voice is built. The indicator blinks
 * meanwhile through the engine's hook.
 */
#include "editors/instruments/macros/preview.hpp"

#include "base/scope.hpp"
#include "editors/instruments/macros/display.hpp"
#include "engine/idle.hpp"
#include "engine/voice.hpp"
#include "ui/cursor.hpp"
#include "ui/keyboard.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/instrument_pair.hpp"
#include "workspace/marks.hpp"
#include "workspace/views/status_line.hpp"

namespace editors::macros {
namespace {

using namespace ui;
using namespace workspace;

// Beyond the first or last instrument nothing happens, and the marks stay too. The field is
// checked last, when the new instrument is already selected.
void step_instrument(Editor& editor, int step) {
    const int instrument = current_instrument + step;
    if (instrument < 1 || instrument > engine::kInstruments) return;
    // Two marks are a choice that the musician has finished making.
    if (count_marked_instruments() != 2) unmark_instruments();
    select_instrument(instrument);
    editor.preview_operator_enabled = kAllOperators;
    editor.keep_field_valid();
}

void press_bracket(Editor& editor, int step) {
    shift_pressed() ? step_macro_speedup(step) : step_instrument(editor, step);
    keyboard_reset_buffer();
}

// These keys must leave play_voice(), because its voice and table numbers are fixed on entry and
// wouldn't follow the change.
bool changes_voice(Key key) {
    return key_in_list(key, {kCtrlLBracket, kCtrlRBracket, kAlt0, kAlt1, kAlt2, kAlt3, kAlt4});
}

// Space counts only without Shift and Ctrl, which leaves Ctrl-Space for switching the key-off loop
// in play_voice().
bool ends_preview(Key key) { return key == kEsc || (key == kSpace && !shift_pressed() && !ctrl_pressed()); }

// Holds the chip for one voice. Returns the key that ends the preview or asks for another voice.
Key play_voice(Editor& editor) {
    // The engine finds a note's tables through its instrument.
    const base::ScopedValue arpeggio(editor.fm().arpeggio_table, editor.current_arpeggio_table());
    const base::ScopedValue vibrato(editor.fm().vibrato_table, editor.current_vibrato_table());
    const Voice voice = song_voice(current_instrument, get_4op_pair(), Macros::on, editor.preview_operator_enabled);
    // Declared after the two scoped table numbers and therefore destroyed before them, so the
    // instrument keeps those tables for as long as the audition lasts.
    Audition audition(voice, Audition::Kind::preview);

    for (;;) {
        // Filled again on every pass, so that a switch made by Ctrl-Space takes effect on the next
        // one.
        engine::tracks.keyoff_loop.fill(editor.preview_keyoff_loop);
        draw_octaves();
        // Without a key the pass still goes on with kNoKey, and the audition gets its turn.
        const Key key = poll_key().value_or(kNoKey);
        if (ends_preview(key) || changes_voice(key)) return key;

        if (key == kSpace && !shift_pressed()) editor.preview_keyoff_loop = !editor.preview_keyoff_loop;
        if (key == kF7) engine::reset_all_channels();
        audition.play(key, voice);
        keyboard_reset_buffer_alt();
    }
}

}  // namespace

void common_macro_keys(Editor& editor, Key key) {
    switch (key) {
    case kCtrlLBracket: press_bracket(editor, kBack); break;
    case kCtrlRBracket: press_bracket(editor, kForward); break;
    default: handle_operator_key(key, editor.preview_operator_enabled);
    }
}

// Ctrl held at the start switches the key-off loop on. Without it the setting stays as it was.
Key run_preview(Editor& editor) {
    if (ctrl_pressed()) editor.preview_keyoff_loop = true;
    HideCursor();
    const base::ScopedValue blinking(engine::blink_hook, [&editor](engine::Blink phase) {
        draw_preview_indicator(editor, phase == engine::Blink::on ? Indicator::lit : Indicator::inverted);
    });
    for (;;) {
        refresh(editor);
        const Key key = play_voice(editor);
        if (!changes_voice(key)) return key;
        common_macro_keys(editor, key);
    }
}

}  // namespace editors::macros
