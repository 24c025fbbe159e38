#include "editors/patterns/chord.hpp"

#include <algorithm>

#include "editors/patterns/recorder.hpp"
#include "engine/track_layout.hpp"
#include "engine/voice.hpp"
#include "ui/keyboard.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/instrument_pair.hpp"
#include "workspace/note_names.hpp"
#include "workspace/piano.hpp"
#include "workspace/recorder_state.hpp"

namespace editors {
namespace {

using namespace engine;
using namespace ui;
using namespace workspace;

int instrument_for(int track) {
    if (note_recorder && !record_current_instrument) return std::max(tracks.voice_table[track], 1);
    const std::optional<InstrumentPair> pair = get_4op_pair();
    if (!pair || !in_4op_pair(track)) return current_instrument;
    return is_4op_first_track(track) ? pair->first : pair->second;
}

// The note is the goal of a slide, which goes on with the instrument that is sounding.
bool slides_to_its_note(const tCHUNK& event) {
    const Effect effect = event.commands[1].effect;
    return effect == Effect::tone_portamento || effect == Effect::tone_portamento_volume_slide;
}

// One track of a pair carries the note; the other only names its half of the voice.
void write_partner(int partner, PatternLine row) {
    if (!tracks.channel_on[partner]) return;
    tCHUNK event = get_chunk(row.pattern, row.line, partner);
    event.note = 0;
    event.instrument = instrument_for(partner);
    put_chunk(row.pattern, row.line, partner, event);
}

void write_note(int note, int track, PatternLine row) {
    tCHUNK event = get_chunk(row.pattern, row.line, track);
    event.note = note;
    if (note == kKeyOff) {
        event.instrument = 0;
    } else if (!slides_to_its_note(event)) {
        event.instrument = instrument_for(track);
        if (in_4op_pair(track)) write_partner(partner_track(track), row);
    }
    put_chunk(row.pattern, row.line, track, event);
}

void load_event_instrument(int track, PatternLine row) {
    const int instrument = get_chunk(row.pattern, row.line, track).instrument;
    if (instrument == 0) return;
    set_channel_fm_data(song_instrument(instrument), track);
    // The channel holds it now, and the macros judge it: one whose first row brings the envelopes is struck again
    // there, any other only once, as in the song.
    tracks.voice_table[track] = instrument;
    // The replay would take its own last instrument to be still in the channel.
    tracks.force_instrument_reload[track] = true;
}

void sound_event(int track, PatternLine row) {
    const tCHUNK event = get_chunk(row.pattern, row.line, track);
    if (event.note == kKeyOff) return key_off(track);

    load_event_instrument(track, row);
    if (in_4op_pair(track)) load_event_instrument(partner_track(track), row);
    const int note = event.note - fixed_mark(event.note);
    output_channel_note(note, event.instrument, track, {.restart_macros = true, .restart_keyon = true});
}

bool piano_silenced() { return ctrl_pressed() || alt_pressed(); }

// In a quick run the key before is often still down, and a single track must not get that one again.
std::vector<int> struck_notes(Key key) {
    if (record_track_count > 1) return held_piano_notes();
    const std::optional<int> note = piano_note(scan_code_of(key));
    return note ? std::vector{*note} : std::vector<int>{};
}

}  // namespace

bool is_key_off_key(Key key) { return key == kGrave || (scan_code_of(key) == Scan::grave && !modifier_pressed()); }

bool plays_piano(Key key) { return !piano_silenced() && is_piano_key(scan_code_of(key)); }

std::vector<int> played_notes(Key key) {
    if (is_key_off_key(key)) return std::vector<int>(record_track_count, kKeyOff);
    if (piano_silenced()) return {};

    std::vector<int> notes = struck_notes(key);
    if (right_shift_pressed()) {
        for (int& note : notes) note += kFixedNoteMark;
    }
    return notes;
}

void enter_chord(const std::vector<int>& notes, PatternLine row, Sound sound) {
    auto note = notes.begin();
    for (const int track : entry_tracks()) {
        if (note == notes.end()) break;
        if (!tracks.channel_on[track] || tracks.user_note_lock[track]) continue;

        tracks.user_note_lock[track] = true;
        write_note(*note++, track, row);
        if (sound == Sound::now) sound_event(track, row);
    }
}

}  // namespace editors
