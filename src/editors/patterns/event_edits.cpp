/*
 * Edits areas of the current pattern: shifting lines, clearing, toggling fixed notes and adjusting
 * volumes. Each public edit takes one undo snapshot before its first write, so the helpers that
 * write events must not be called without one. The area usually comes from selection, which is the
 * marked block or else the event at the cursor.
 */
#include "editors/patterns/event_edits.hpp"

#include <vector>

#include "engine/effect_state.hpp"
#include "workspace/marked_block.hpp"
#include "workspace/undo.hpp"

namespace editors {
namespace {

using namespace engine;
using namespace workspace;

// Gives a line the event of another one, which is empty if the pattern has no such line.
void move_event(int track, int from, int to) {
    const tCHUNK event = from < songdata.patt_len ? get_chunk(current_pattern, from, track) : tCHUNK{};
    put_chunk(current_pattern, to, track, event);
}

void zero_events(const EventArea& area) {
    area.for_each([](int track, int line) { put_chunk(current_pattern, line, track, {}); });
}

// One effect column of one event.
struct CommandPlace {
    // Keeps a position and not the command itself, so command() reads what the pattern holds at
    // that moment.
    int track;
    int line;
    int column;

    Command command() const { return get_chunk(current_pattern, line, track).commands[column]; }
};

// Setting and forcing the instrument's volume count as one kind.
Effect volume_kind(Effect effect) {
    return effect == Effect::force_instrument_volume ? Effect::set_instrument_volume : effect;
}

std::vector<CommandPlace> find_volumes(const EventArea& area) {
    std::vector<CommandPlace> found;
    // The kinds are tried in this order over the whole area, and the first one present is the only
    // one returned. If one event sets the instrument volume, carrier volumes elsewhere in the area
    // are left out.
    for (const Effect kind : {Effect::set_instrument_volume, Effect::set_modulator_volume, Effect::set_carrier_volume,
                              Effect::set_global_volume}) {
        area.for_each([&](int track, int line) {
            for (int column = 1; column <= kEffectColumns; ++column) {
                const CommandPlace place{track, line, column};
                if (volume_kind(place.command().effect) == kind) found.push_back(place);
            }
        });
        if (!found.empty()) break;
    }
    return found;
}

}  // namespace

EventArea selection() { return block_marking ? marked_block() : area_at(cursor_track(), current_line); }

void insert_lines(const EventArea& area) {
    undo_snapshot();
    for (int track = area.first_track; track <= area.last_track; ++track) {
        for (int line = songdata.patt_len - 1; line > area.last_line; --line)
            move_event(track, line - area.lines(), line);
    }
    zero_events(area);
}

void delete_lines(const EventArea& area) {
    undo_snapshot();
    for (int track = area.first_track; track <= area.last_track; ++track) {
        for (int line = area.first_line; line < songdata.patt_len; ++line) move_event(track, line + area.lines(), line);
    }
}

void clear_events(const EventArea& area) {
    undo_snapshot();
    zero_events(area);
}

void toggle_fixed_notes(const EventArea& area) {
    undo_snapshot();
    area.for_each([](int track, int line) {
        edit_event(track, line, [](tCHUNK& event) {
            // A note that is neither plain nor fixed is left as it is.
            if (is_note(event.note)) {
                event.note += kFixedNoteMark;
            } else if (is_fixed_note(event.note)) {
                event.note -= kFixedNoteMark;
            }
        });
    });
}

void adjust_block_effects(const EventArea& area, int delta) {
    undo_snapshot();
    const std::vector<CommandPlace> volumes = find_volumes(area);
    for (const CommandPlace& place : volumes) {
        const int volume = place.command().param + delta;
        // All volumes are checked before one is changed, which keeps their differences: with 3 and
        // 10 and a delta of -5, the 3 would become -2, so both stay.
        if (volume < 0 || volume > kFullVolume) return;
    }
    for (const CommandPlace& place : volumes) {
        edit_event(place.track, place.line, [&](tCHUNK& event) { event.commands[place.column].param += delta; });
    }
}

}  // namespace editors
