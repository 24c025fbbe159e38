/*
 * Writes instruments, commands, erasures and key-offs into the current line. Each entry passes
 * through edit_event() once for each track that entry_tracks() gives, so one key can change
 * several tracks. The undo snapshot has to come before the first change; the functions here see to
 * it themselves, except store_instrument(), whose caller must. A step to another line comes last,
 * because the edits read `current_line` afresh for each track.
 */
#include "editors/patterns/field_edits.hpp"

#include "base/settings.hpp"
#include "editors/patterns/effect_ranges.hpp"
#include "editors/patterns/event_edits.hpp"
#include "editors/patterns/navigation.hpp"
#include "editors/patterns/recorder.hpp"
#include "engine/track_layout.hpp"
#include "ui/keyboard.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/entry_mode.hpp"
#include "workspace/marks.hpp"
#include "workspace/recorder_state.hpp"
#include "workspace/undo.hpp"

namespace editors {
namespace {

using base::config;
using namespace engine;
using namespace ui;
using namespace workspace;

template <class Change>
void edit_entry_tracks(Change change) {
    for (const int track : entry_tracks()) edit_event(track, current_line, change);
}

// Half a four-operator voice is of no use, so the partner's note goes too.
void erase_field_of(int track) {
    const Field field = cursor_field();
    if (field == Field::effect1 || field == Field::effect2) {
        return edit_event(track, current_line, [](tCHUNK& event) { event.commands[cursor_column()] = {}; });
    }

    // With `midiboard` on, erasing the note takes the instrument along.
    const bool with_instrument = field == Field::instrument || config.midiboard;
    edit_event(track, current_line, [&](tCHUNK& event) {
        if (field == Field::note) event.note = 0;
        if (with_instrument) event.instrument = 0;
    });
    if (!in_4op_pair(track)) return;
    edit_event(partner_track(track), current_line, [&](tCHUNK& event) {
        event.note = 0;
        if (with_instrument) event.instrument = 0;
    });
}

}  // namespace

void snapshot_if_several_tracks() {
    if (record_track_count > 1) undo_snapshot();
}

// Gives 2 for any field but the first effect, so the answer means something only while the cursor
// is in an effect column.
int cursor_column() { return cursor_field() == Field::effect1 ? 1 : 2; }

void store_instrument(int instrument) {
    edit_entry_tracks([&](tCHUNK& event) { event.instrument = instrument; });
    // Instrument 0 is stored like any other, but it never becomes the selected one.
    if (instrument == 0 || !config.update_ins) return;
    select_instrument(instrument);
    unmark_instruments();
}

bool store_command(Command typed) {
    // Checked before the snapshot, so a refused command leaves neither a change nor an undo step.
    const std::optional<Command> valid = correct_range(typed);
    if (!valid) return false;
    snapshot_if_several_tracks();
    edit_entry_tracks([&](tCHUNK& event) { event.commands[cursor_column()] = *valid; });
    return true;
}

void erase_field() {
    snapshot_if_several_tracks();
    for (const int track : entry_tracks()) erase_field_of(track);

    if (backspace_steps_back()) {
        line_up();
    } else if (config.linefeed || current_line == songdata.patt_len - 1) {
        line_down();
    }
}

void enter_key_off() {
    snapshot_if_several_tracks();
    // The event's commands are carried over, while its instrument is set to 0.
    edit_entry_tracks([](tCHUNK& event) { event = {kKeyOff, 0, event.commands}; });
    if (note_recorder) keyboard_reset_buffer();
    feed_line();
}

}  // namespace editors
