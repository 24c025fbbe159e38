// The pattern editor's cursor. The views draw around it, and the tools and auditions act at it.
#pragma once

#include "engine/song.hpp"
#include "ui/geometry.hpp"

namespace workspace {

inline constexpr int kLastPattern = engine::kPatterns - 1;

inline int current_pattern = 0;
inline int current_line = 0;
// Counts the cursor positions across the visible tracks, from 1.
inline int pattern_hpos = 1;
inline int first_visible_track = 1;

// Within a pattern: where the cursor is and how far the view is scrolled.
struct CursorPlace {
    int first_visible_track = 1;
    int hpos = 1;
    int line = 0;

    friend bool operator==(const CursorPlace&, const CursorPlace&) = default;
};

CursorPlace cursor_place();
// A place that the song no longer has becomes the nearest one that it has.
void move_cursor_to(const CursorPlace& place);

// 4 while `command_typing` is 0, one for each field. Otherwise 10: note, octave, two instrument digits, and the letter
// and two digits of each effect.
int positions_per_track();

// The track under a cursor position.
int track_page_pos(int hpos);
// The position within that track, from 0.
int track_in_page(int hpos);

inline int cursor_track() { return track_page_pos(pattern_hpos); }

enum class Field { note, instrument, effect1, effect2 };
Field cursor_field();

// How far the view can scroll, and the cursor move within it, before the song's tracks end.
int max_first_visible_track();
int max_pattern_hpos();

// The last of the song's tracks that the view shows.
int last_visible_track();

// Puts the cursor on a track's note, scrolling no further than it must.
void move_cursor_to_track(int track);

// One track to the left (-1) or right (+1) for the modes that show no cursor: the view scrolls before the cursor
// moves.
void step_cursor_track(int step);

// Brings the cursor back into a song that has lost lines or tracks.
void clamp_pattern_cursor();

// Where the text cursor belongs on the screen.
ui::Point pattern_cursor_cell();

}  // namespace workspace
