/*
 * Maps the cursor between its horizontal position, the song's tracks and the screen.
 * `pattern_hpos` counts stops across the visible tracks, and the current stop table tells how many
 * of them make a track and which field each belongs to. Adding `first_visible_track` turns a
 * column of the view into a track of the song. Moves by track change both variables together, and
 * `clamp_pattern_cursor` repairs them when the song has shrunk.
 */
#include "workspace/pattern_cursor.hpp"

#include <algorithm>
#include <span>

#include "base/settings.hpp"
#include "engine/current_song.hpp"
#include "workspace/entry_mode.hpp"
#include "workspace/views/layout.hpp"

namespace workspace {
namespace {

using engine::songdata;
using namespace layout;

// A place in a track at which the cursor can stand.
struct Stop {
    Field field;
    int offset;
};

constexpr Stop hpos_columns_4[] = {
    {Field::note, kNoteOffset},
    {Field::instrument, kInstrumentOffset},
    {Field::effect1, kEffect1Offset},
    {Field::effect2, kEffect2Offset},
};

constexpr Stop hpos_columns_10[] = {
    {Field::note, kNoteOffset},
    {Field::note, kNoteOffset + 2},
    {Field::instrument, kInstrumentOffset},
    {Field::instrument, kInstrumentOffset + 1},
    {Field::effect1, kEffect1Offset},
    {Field::effect1, kEffect1Offset + 1},
    {Field::effect1, kEffect1Offset + 2},
    {Field::effect2, kEffect2Offset},
    {Field::effect2, kEffect2Offset + 1},
    {Field::effect2, kEffect2Offset + 2},
};

// The table follows the entry mode, and with it the meaning of a position: 11 is the note of the
// second visible track with ten stops, but the first effect of the third with four.
std::span<const Stop> stops() {
    if (types_into_input_field()) return hpos_columns_4;
    return hpos_columns_10;
}

int tracks_visible() { return ui::geometry.pattern_tracks_visible; }

// From 1.
int view_column(int hpos) { return (hpos - 1) / positions_per_track() + 1; }

int note_hpos(int column) { return (column - 1) * positions_per_track() + 1; }

}  // namespace

CursorPlace cursor_place() { return {first_visible_track, pattern_hpos, current_line}; }

// The clamp comes last, since it needs all three values in place.
void move_cursor_to(const CursorPlace& place) {
    first_visible_track = place.first_visible_track;
    pattern_hpos = place.hpos;
    current_line = place.line;
    clamp_pattern_cursor();
}

int positions_per_track() { return static_cast<int>(stops().size()); }

int track_page_pos(int hpos) { return first_visible_track + view_column(hpos) - 1; }

int track_in_page(int hpos) { return (hpos - 1) % positions_per_track(); }

Field cursor_field() { return stops()[track_in_page(pattern_hpos)].field; }

// With 9 tracks and 4 visible this is 6, which shows tracks 6 to 9. A song that fits into the view
// gives 1.
int max_first_visible_track() { return std::max(songdata.nm_tracks - tracks_visible() + 1, 1); }

int max_pattern_hpos() { return std::min(positions_per_track() * songdata.nm_tracks, ui::pattern_hpos_max()); }

int last_visible_track() { return std::min<int>(songdata.nm_tracks, first_visible_track + tracks_visible() - 1); }

void move_cursor_to_track(int track) {
    // With 4 tracks visible from track 1, going to track 7 scrolls to 4 and puts the cursor in the
    // fourth column. A track already in view leaves the scroll alone.
    first_visible_track = std::clamp(first_visible_track, track - tracks_visible() + 1, track);
    pattern_hpos = note_hpos(track - first_visible_track + 1);
}

// Moves by a whole track's stops, so the field under the cursor stays the same. At either end of
// the song neither test passes and nothing changes.
void step_cursor_track(int step) {
    const int first = first_visible_track + step;
    const int hpos = pattern_hpos + step * positions_per_track();
    if (first >= 1 && first <= max_first_visible_track()) {
        first_visible_track = first;
    } else if (hpos >= 1 && hpos <= max_pattern_hpos()) {
        pattern_hpos = hpos;
    }
}

void clamp_pattern_cursor() {
    current_line = std::min(current_line, songdata.patt_len - 1);
    // A cursor that still fits keeps its field; the repair below would put it on the note.
    if (first_visible_track <= max_first_visible_track() && pattern_hpos <= max_pattern_hpos()) return;

    // Read before the view is scrolled back, because `cursor_track` depends on the scroll. With 4
    // tracks visible from 4 and the cursor on 6, a cut to 5 tracks scrolls to 2 and lands on 5.
    const int track = std::min<int>(cursor_track(), songdata.nm_tracks);
    first_visible_track = std::min(first_visible_track, max_first_visible_track());
    move_cursor_to_track(track);
}

ui::Point pattern_cursor_cell() {
    return {track_x(view_column(pattern_hpos)) + stops()[track_in_page(pattern_hpos)].offset, cursor_row()};
}

}  // namespace workspace
