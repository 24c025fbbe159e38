/*
 * Carries out the pattern list's keys on whole patterns. `handle_pattern_list_key` picks the
 * action, and its answer tells the list whether to read its items again. Moving a pattern is built
 * from swaps of neighbours, in which events, description and mark travel together while the
 * numbers stay in place.
 */
#include "editors/patterns/pattern_list_keys.hpp"

#include <string>
#include <utility>
#include <vector>

#include "base/bytes.hpp"
#include "editors/patterns/copy_paste.hpp"
#include "editors/patterns/pattern_names.hpp"
#include "engine/current_song.hpp"
#include "engine/song_queries.hpp"
#include "ui/keyboard.hpp"
#include "workspace/clipboard.hpp"
#include "workspace/event_area.hpp"
#include "workspace/marks.hpp"
#include "workspace/pattern_cursor.hpp"
#include "workspace/undo.hpp"

namespace editors {
namespace {

using namespace engine;
using namespace ui;
using namespace workspace;

void set_marked(int pattern, bool marked) { marked ? mark_pattern(pattern) : unmark_pattern(pattern); }

void handle_space(int pattern) {
    if (!ctrl_pressed()) return set_marked(pattern, !is_pattern_marked(pattern));
    // Ctrl alone removes every mark, Ctrl+Shift inverts them: with 2 and 5 marked, all but 2 and 5
    // are marked afterwards. Each pattern depends on its own mark only, so one pass is enough.
    for (int other = 0; other < kPatterns; ++other) set_marked(other, shift_pressed() && !is_pattern_marked(other));
}

void paste_pattern(Key key, int pattern) {
    if (clipboard.object_type != objPattern) return;
    // Alt+V pastes the description alone, Shift+Ctrl+V the events alone, and the other
    // combinations both.
    if (key != kAltV) paste_object_alt(pattern);
    if (key != kCtrlV || !shift_pressed()) set_pattern_name_tail(pattern, clipboard.pattern_name.view());
}

// The names stay as they are. With no pattern marked, the list is empty and nothing happens.
void clear_patterns(const std::vector<int>& patterns) {
    for (const int pattern : patterns) {
        whole_pattern().for_each([&](int track, int line) { put_chunk(pattern, line, track, {}); });
    }
}

void swap_events(int a, int b) {
    std::swap(pattern_data[a], pattern_data[b]);
    song_untouched = false;
    // The swap takes no snapshot of its own, so what undo holds is dropped.
    undo_drop();
}

void swap_descriptions(int a, int b) {
    // A copy is needed, as the next line overwrites the name it comes from.
    const std::string tail = pattern_name_tail(a);
    set_pattern_name_tail(a, pattern_name_tail(b));
    set_pattern_name_tail(b, tail);
}

void swap_marked_patterns() {
    const std::vector<int> marked = marked_patterns();
    // With more or fewer than two marks there is no clear pair, and the key does nothing.
    if (marked.size() != 2) return;
    swap_events(marked[0], marked[1]);
    if (shift_pressed()) swap_descriptions(marked[0], marked[1]);
}

// Empties one pattern and moves it to another place; those in between close up, each with its mark and description.
void move_empty_pattern(int from, int to) {
    base::zero(pattern_data[from]);
    // Leaves the prefix with the number and no description.
    songdata.pattern_names[from] = pattern_name_prefix(from);
    song_untouched = false;
    undo_drop();

    const int step = to > from ? +1 : -1;
    // Moving 2 to 5 swaps 2 with 3, 3 with 4 and 4 with 5: the old 3, 4 and 5 end up at 2, 3 and
    // 4, and the empty one at 5. If both places are the same, the loop does not run and the
    // pattern is just emptied.
    for (int gap = from; gap != to; gap += step) {
        swap_events(gap, gap + step);
        swap_descriptions(gap, gap + step);
        // The neighbour's mark moves into the gap, and the empty pattern goes on unmarked.
        set_marked(gap, is_pattern_marked(gap + step));
        unmark_pattern(gap + step);
    }
}

}  // namespace

bool handle_pattern_list_key(Key key, int pattern) {
    switch (key) {
    case kSpace: handle_space(pattern); break;
    case kCtrlC:
    case kAltC: copy_pattern_over(pattern); break;
    case kCtrlV:
    case kAltV:
    case kAltP: paste_pattern(key, pattern); break;
    case kCtrlN: clear_patterns(shift_pressed() ? marked_patterns() : std::vector{pattern}); break;
    case kCtrlW: swap_marked_patterns(); break;
    case kIns:
    // With Shift the keypad's Ins and Del can arrive as a digit and a dot, so both forms are
    // listed.
    case kNum0:
        // The last pattern is the one emptied, so its events are lost; those from the highlighted
        // one on move up by one number.
        if (shift_pressed()) move_empty_pattern(kLastPattern, pattern);
        break;
    case kDel:
    case kNumDot:
        if (shift_pressed()) move_empty_pattern(pattern, kLastPattern);
        break;
    default: return false;
    }
    return true;
}

}  // namespace editors
