/*
 * Turns keys into notes by their place in `piano_keys`, where each step is a semitone, counted up
 * from the C of `current_octave`.
 */
#include "workspace/piano.hpp"

#include <algorithm>

#include "engine/song.hpp"
#include "ui/keyboard.hpp"
#include "workspace/editing_state.hpp"

namespace workspace {
namespace {

using engine::kNotesPerOctave;

// From 1; 0 for a key that is not on the piano.
int piano_key_number(ui::Scan scan) {
    const auto found = std::find(piano_keys.begin(), piano_keys.end(), scan);
    return found == piano_keys.end() ? 0 : static_cast<int>(found - piano_keys.begin()) + 1;
}

}  // namespace

bool is_piano_key(ui::Scan scan) { return piano_key_number(scan) != 0; }

std::optional<int> piano_note(ui::Scan scan) {
    const int key = piano_key_number(scan);
    const int note = (current_octave - 1) * kNotesPerOctave + key;
    // The key is tested too, because a key number of 0 would otherwise yield the last note of the
    // octave below: 36 in octave 4, where the first key gives 37.
    if (key == 0 || !engine::is_note(note)) return std::nullopt;
    return note;
}

std::vector<int> held_piano_notes() {
    std::vector<int> notes;
    // Going through the table, which ascends in pitch, puts the notes in order without sorting.
    for (const ui::Scan scan : piano_keys) {
        if (!ui::key_is_down(scan)) continue;
        if (const auto note = piano_note(scan)) notes.push_back(*note);
    }
    return notes;
}

}  // namespace workspace
