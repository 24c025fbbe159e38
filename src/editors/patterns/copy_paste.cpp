/*
 * Moves events between a pattern and the clipboard, where each object starts at the top left
 * corner. Copying runs through store_object, and pasting runs through paste_part or, for mixing,
 * mix_block. All of them use object_area to find the place in the pattern, which depends on the
 * clipboard's object type and on the cursor. The functions for the editor's own pastes take an
 * undo snapshot before they change anything.
 */
#include "editors/patterns/copy_paste.hpp"

#include "base/bytes.hpp"
#include "editors/patterns/event_edits.hpp"
#include "editors/patterns/navigation.hpp"
#include "editors/patterns/pattern_list.hpp"
#include "editors/patterns/pattern_names.hpp"
#include "engine/current_song.hpp"
#include "ui/keyboard.hpp"
#include "workspace/copy_menu.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/marked_block.hpp"
#include "workspace/marks.hpp"
#include "workspace/undo.hpp"

namespace editors {
namespace {

using namespace engine;
using namespace workspace;

int copy_menu_pos = objNote;

// The table is indexed by the value of cursor_field, so its order must match that of the fields.
tCOPY_OBJECT object_under_cursor() {
    constexpr tCOPY_OBJECT kByField[] = {objNote, objInstrumentDef, objEffect, objEffect2};
    return kByField[static_cast<int>(cursor_field())];
}

// Where the clipboard's object lies when it is put at the cursor.
EventArea object_area() {
    switch (clipboard.object_type) {
    case objLine: return whole_line(current_line);
    case objTrack: return whole_track(cursor_track());
    case objPattern: return whole_pattern();
    // The block's size is stored less one: three tracks by eight lines are kept as 2 and 7. Single
    // fields take this path too, with the size that the clipboard holds.
    default: return area_at(cursor_track(), current_line, clipboard.block_width + 1, clipboard.block_height + 1);
    }
}

// Whatever its kind, an object is kept from the clipboard's top left corner on.
tCHUNK& stored_event(const EventArea& area, int track, int line) {
    return clipboard.pattern[track - area.first_track + 1][line - area.first_line];
}

// The event with one field of another, or all of the other if `part` is no field.
tCHUNK with_part(tCOPY_OBJECT part, tCHUNK event, const tCHUNK& other) {
    switch (part) {
    case objNote: event.note = other.note; break;
    case objInstrumentDef: event.instrument = other.instrument; break;
    case objEffect: event.commands[1] = other.commands[1]; break;
    case objEffect2: event.commands[2] = other.commands[2]; break;
    default: event = other;
    }
    return event;
}

void paste_part(tCOPY_OBJECT part, int pattern) {
    if (!clipboard.holds_events()) return;
    const EventArea area = object_area();
    area.for_each([&](int track, int line) {
        const tCHUNK event = get_chunk(pattern, line, track);
        put_chunk(pattern, line, track, with_part(part, event, stored_event(area, track, line)));
    });
}

// Works byte by byte, where zero means empty: an event with instrument 5 and no note, mixed with
// note 40 and instrument 7, becomes note 40 with instrument 5.
tCHUNK mixed(tCHUNK event, const tCHUNK& other) {
    const base::ByteSpan bytes = base::writable_bytes_of(event);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == 0) bytes[i] = base::bytes_of(other)[i];
    }
    return event;
}

void store_object(tCOPY_OBJECT type, int pattern) {
    // The type must be set before object_area is called, which reads it from the clipboard. A
    // marked block takes its area from the marks instead, since its size is stored only
    // afterwards.
    clipboard.object_type = type;
    const EventArea area = type == objMarkedBlock ? marked_block() : object_area();
    area.for_each([&](int track, int line) { stored_event(area, track, line) = get_chunk(pattern, line, track); });

    if (type == objPattern) clipboard.pattern_name = pattern_name_tail(pattern);
    if (type == objMarkedBlock) {
        clipboard.block_width = area.tracks() - 1;
        clipboard.block_height = area.lines() - 1;
    }
}

// The marking may end only after the copy, which still reads the marked block.
void copy_and_end_marking(tCOPY_OBJECT type) {
    copy_object(type, current_pattern);
    end_marking();
}

}  // namespace

void copy_object(tCOPY_OBJECT type, int pattern) {
    // Without this reset, as in copy_pattern_over, events outside the copied area survive in the
    // clipboard.
    clipboard.reset(type);
    store_object(type, pattern);
}

void copy_pattern_over(int pattern) { store_object(objPattern, pattern); }

void paste_object_alt(int pattern) { paste_part(clipboard.object_type, pattern); }

void copy_selection() { copy_and_end_marking(block_marking ? objMarkedBlock : object_under_cursor()); }

void copy_by_menu() {
    std::vector offered{objNote, objInstrumentDef, objEffect, objEffect2, objLine, objTrack, objPattern};
    if (block_marking) offered.push_back(objMarkedBlock);
    if (const auto type = choose_copy_object(offered, copy_menu_pos)) copy_and_end_marking(*type);
}

void paste_object() {
    undo_snapshot();
    const tCOPY_OBJECT type = clipboard.object_type;
    paste_part(type == objMarkedBlock && ui::shift_pressed() ? object_under_cursor() : type, current_pattern);

    if (type == objPattern) set_pattern_name_tail(current_pattern, clipboard.pattern_name.view());
    // Relies on the enum's order, in which the single fields and the line are neighbours. Tracks,
    // patterns and blocks leave the cursor where it is.
    if (type >= objNote && type <= objLine) feed_line();
}

void mix_block() {
    if (clipboard.object_type != objMarkedBlock) return;
    undo_snapshot();
    const EventArea area = object_area();
    area.for_each([&](int track, int line) {
        const int mirrored = area.first_line + clipboard.block_height - (line - area.first_line);
        edit_event(track, line, [&](tCHUNK& event) {
            event = ui::shift_pressed() ? stored_event(area, track, mirrored)
                                        : mixed(event, stored_event(area, track, line));
        });
    });
}

void paste_into_other_patterns() {
    const std::optional<int> item = PATTERN_LIST_alt(pattern_list_pos);
    if (!item) return;
    // The list counts from 1 and patterns from 0, so item 1 is pattern 0. Marks take precedence
    // over the chosen item, but cancelling pastes nothing even if there are marks.
    if (count_marked_patterns() == 0) return paste_object_alt(*item - 1);
    for (const int pattern : marked_patterns()) paste_object_alt(pattern);
}

}  // namespace editors
