/*
 * Lets the user reorder the song's tracks and then moves their events accordingly. The window
 * edits a table that tells for each track which one its events come from, and nothing in the song
 * changes until Enter confirms it. The table, the cursor and the chosen scope outlive the window,
 * so an arrangement left with Esc is there again at the next opening.
 */
#include "tools/rearrange.hpp"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "base/trace.hpp"
#include "tools/editing/scope_row.hpp"
#include "ui/keyboard.hpp"
#include "ui/window.hpp"
#include "workspace/attributes.hpp"
#include "workspace/help.hpp"
#include "workspace/pattern_rewrite.hpp"
#include "workspace/views/pattern_view.hpp"

namespace tools {
namespace {

using base::colors;
using namespace ui;
using workspace::on_dialog;

constexpr int kWindowWidth = 20;
constexpr int kTracksBesidePercussion = 15;

struct Arrangement {
    Arrangement() { std::iota(source.begin(), source.end(), 1); }

    // Indexed by track from 1. The first rows always hold each of their tracks once, since the
    // table starts in order and is changed only by swaps; a track listed twice would be copied
    // over another, whose events would be lost.
    engine::PerTrack<int> source;  // the track whose events each track is to receive
    int cursor = 1;
};

Arrangement arrangement;
ScopeRow scopes{Scope::song};

// The drums are tied to their tracks.
int movable_tracks() {
    // With percussion on, a song of 18 tracks has 15 that can move, and a song of 9 still has 9.
    return std::min<int>(engine::songdata.nm_tracks,
                         engine::percussion_mode ? kTracksBesidePercussion : engine::kTracks);
}

// The song may have lost tracks since the last opening.
void fit_arrangement(int rows) {
    const auto first = arrangement.source.begin();
    // A source beyond the last row means that the table mixes in tracks no longer offered, so it
    // starts afresh. With 3 and 1 in the first two rows, for instance, a cut to two tracks resets
    // it.
    if (*std::max_element(first, first + rows) > rows) arrangement = {};
    if (arrangement.cursor > rows) arrangement.cursor = 1;
}

// Takes the source out of one row and puts it in at another; those between close up.
void move_source(int from, int to) {
    const int step = to > from ? +1 : -1;
    // Sources 1 2 3 4 moved from row 1 to row 3 pass through 2 1 3 4 and end as 2 3 1 4. Nothing
    // happens if both rows are the same.
    for (int row = from; row != to; row += step) std::swap(arrangement.source[row], arrangement.source[row + step]);
}

// The exchange hands over the old row while setting the new one, so the cursor travels with the
// source it drags.
void drag_source(int to) { move_source(std::exchange(arrangement.cursor, to), to); }

class RearrangeWindow {
public:
    explicit RearrangeWindow(int rows) : rows_(rows) { draw_frame(); }

    // Whether the arrangement was confirmed.
    bool run() {
        for (;;) {
            draw_contents();
            switch (const Key key = getkey()) {
            case kEnter: return true;
            case kEsc: return false;
            case kF1: show_help(); break;
            case kTab:
            case kShiftTab: on_list_ = !on_list_; break;
            default: on_list_ ? take_list_key(key) : take_scope_key(key); break;
            }
        }
    }

private:
    void draw_frame() { corner_ = centered_frame(kWindowWidth, rows_ + 3, " REARRANGE TRACKS "); }

    void draw_row(int row) const {
        const auto number = [](int track) { return base::PadStrLeft(base::Num2Str(track), 2); };
        const bool at_cursor = row == arrangement.cursor;
        const int x = corner_.x + 7;
        const int y = corner_.y + row;

        // Both forms are six characters wide, so blanks wipe the pointers from a row the cursor
        // has left. The source drawn next fills the four cells between them.
        const std::string pointers =
            at_cursor ? glyph::kTriangleRight + base::repeat(' ', 4) + glyph::kTriangleLeft : base::repeat(' ', 6);
        ShowStr(x, y, number(row) + pointers, on_dialog(colors.dialog_context_dis2));
        ShowStr(x + 3, y, ' ' + number(arrangement.source[row]) + ' ',
                at_cursor ? choice_attr(focus_if(on_list_)) : on_dialog(colors.dialog_item));
    }

    void draw_contents() const {
        base::trace("ZNKVEXTN:_rearrange_refresh_proc");
        for (int row = 1; row <= rows_; ++row) draw_row(row);
        ShowStr(corner_.x + 1, corner_.y + rows_ + 1, base::repeat(glyph::kHorizontal, kWindowWidth - 1),
                on_dialog(colors.dialog_context_dis));
        scopes.draw(corner_.x + 2, corner_.y + rows_ + 2, focus_if(!on_list_));
    }

    void show_help() {
        window_.move2screen();
        workspace::Help("rearrange_dialog");
        // Only the frame is needed here, as run draws the contents again before it reads the next
        // key.
        draw_frame();
    }

    void take_list_key(Key key) {
        int& cursor = arrangement.cursor;
        switch (key) {
        case kUp: cursor = cursor > 1 ? cursor - 1 : rows_; break;
        case kDown: cursor = cursor < rows_ ? cursor + 1 : 1; break;
        case kHome:
        case kPgUp: cursor = 1; break;
        case kEnd:
        case kPgDn: cursor = rows_; break;
        // With Shift the cursor stays and the end row's source is put in at it: from 1 2 3 4 with
        // the cursor on row 3, this gives 2 3 1 4. Without Shift it gives 1 3 2 4 and the cursor
        // goes to row 2. Unlike the plain arrows, dragging stops at the ends.
        case kCtrlPgUp: shift_pressed() ? move_source(1, cursor) : drag_source(std::max(cursor - 1, 1)); break;
        case kCtrlPgDn: shift_pressed() ? move_source(rows_, cursor) : drag_source(std::min(cursor + 1, rows_)); break;
        case kLeft:
        case kRight: on_list_ = false; break;
        }
    }

    void take_scope_key(Key key) {
        on_list_ = key == kUp || key == kDown;
        scopes.navigate(key);
    }

    Window window_;
    Point corner_;
    int rows_;
    bool on_list_ = true;
};

void rearrange_tracks(int rows) {
    const workspace::PatternRewrite rewrite;
    Reach reach = reach_of(scopes.chosen());
    // Leaves the tracks past the movable ones untouched.
    reach.area.last_track = rows;
    for (int pattern = reach.first_pattern; pattern <= reach.last_pattern; ++pattern) {
        // The whole pattern is gathered before a single event is written back. If tracks 1 and 2
        // trade places, writing track 1 at once would destroy the events that track 2 has yet to
        // receive.
        engine::Pattern arranged{};
        reach.area.for_each([&](int track, int line) {
            arranged[track][line] = engine::get_chunk(pattern, line, arrangement.source[track]);
        });
        reach.area.for_each(
            [&](int track, int line) { engine::put_chunk(pattern, line, track, arranged[track][line]); });
    }
}

}  // namespace

void REARRANGE() {
    base::trace("ZNKVEXTN:REARRANGE");
    const int rows = movable_tracks();
    fit_arrangement(rows);
    // The window is a temporary that is gone once the condition has been evaluated, so the
    // patterns are rewritten after it has closed.
    if (RearrangeWindow(rows).run()) {
        rearrange_tracks(rows);
        // The events have moved, so keeping the table would move them a second time at the next
        // Enter.
        reset_track_arrangement();
    }
    workspace::refresh_views();
}

void reset_track_arrangement() { arrangement = {}; }

}  // namespace tools
