// What a command does when its line is read: it acts at once, or becomes its column's running effect.
#pragma once

#include "engine/tracks.hpp"

namespace engine {

// One effect column of the event that a track is playing.
struct Slot {
    Slot(const tCHUNK& event, int track, int column)
        : track(track),
          column(column),
          note(event.note),
          command(event.commands[column]),
          other(event.commands[kEffectColumns + 1 - column]),
          state(tracks.columns[track][column]) {}

    int track;
    int column;
    int note;
    Command command;
    Command other;  // of the other column, where the modifiers stand
    ColumnState& state;
};

// > and <, which reach the tracks after this one and so come before any of those is read.
void start_global_slide(const Slot& slot);
// Most commands, before the line's notes.
void dispatch_command(const Slot& slot);
// The commands that would be undone by the start of a note.
void dispatch_after_note(const Slot& slot);

// The three commands that have sub-commands: Z, & and #.
void dispatch_extended(const Slot& slot);
void dispatch_extended2(const Slot& slot);
void dispatch_fm_field(const Slot& slot);

}  // namespace engine
