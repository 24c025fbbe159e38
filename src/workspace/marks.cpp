/*
 * Keeps marks in the names of the current song themselves: marking, testing and counting all go
 * through the first character of a name, and no separate list has to be kept in step. The
 * instrument searches build on one another and use 0 for "none", which works because instruments
 * count from 1, while patterns count from 0.
 */
#include "workspace/marks.hpp"

#include <algorithm>

#include "base/strings.hpp"
#include "engine/current_song.hpp"
#include "engine/instrument_pairs.hpp"
#include "ui/glyphs.hpp"
#include "workspace/editing_state.hpp"

namespace workspace {
namespace {

using engine::songdata;

constexpr char kMark = ui::glyph::kTriangleRight;

bool is_marked(const engine::Name& name) { return name.view().starts_with(kMark); }

// Overwrites the first character and keeps the rest, so a name must have its first place reserved
// for the marker.
void set_marker(engine::Name& name, char marker) { name = marker + base::substring(name.view(), 2); }

int count_marked(const auto& names) { return static_cast<int>(std::count_if(names.begin(), names.end(), is_marked)); }

int next_marked_instrument(int after) {
    for (int instrument = after + 1; instrument <= engine::kInstruments; ++instrument) {
        if (is_instrument_marked(instrument)) return instrument;
    }
    return 0;
}

// The plain marker also wipes the place where a four-operator bracket belongs, so the markers are
// updated afterwards.
void unmark_instrument(int instrument) {
    if (is_instrument_marked(instrument)) set_marker(songdata.instrument_names[instrument], engine::kPlainMarker);
    engine::update_4op_markers(songdata);
}

}  // namespace

bool is_instrument_marked(int instrument) { return is_marked(songdata.instrument_names[instrument]); }

void mark_instrument(int instrument) { set_marker(songdata.instrument_names[instrument], kMark); }

int first_marked_instrument() { return next_marked_instrument(0); }

// Without any mark the inner call returns 0, the search starts over at instrument 1 and again ends
// with 0.
int second_marked_instrument() { return next_marked_instrument(first_marked_instrument()); }

int count_marked_instruments() { return count_marked(songdata.instrument_names); }

void unmark_instruments() {
    if (count_marked_instruments() < 2) return unmark_instrument(instrument_list_pos);
    // The second goes first because it is found by way of the first. With 3 and 7 marked, taking
    // the mark off 3 first would make 7 the first, and the search for a second would return 0.
    unmark_instrument(second_marked_instrument());
    unmark_instrument(first_marked_instrument());
}

bool is_pattern_marked(int pattern) { return is_marked(songdata.pattern_names[pattern]); }

void mark_pattern(int pattern) { set_marker(songdata.pattern_names[pattern], kMark); }

void unmark_pattern(int pattern) { set_marker(songdata.pattern_names[pattern], engine::kPlainMarker); }

std::vector<int> marked_patterns() {
    std::vector<int> marked;
    for (int pattern = 0; pattern < engine::kPatterns; ++pattern) {
        if (is_pattern_marked(pattern)) marked.push_back(pattern);
    }
    return marked;
}

int count_marked_patterns() { return count_marked(songdata.pattern_names); }

}  // namespace workspace
