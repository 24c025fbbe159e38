// How far an editing tool reaches, and the one walk over the events within that reach.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/current_song.hpp"
#include "workspace/event_area.hpp"

namespace tools {

enum class Scope { pattern, song, track, block };

// In capitals.
std::string_view scope_name(Scope scope);

// The same area of a run of patterns.
struct Reach {
    int first_pattern = 0;
    int last_pattern = 0;
    workspace::EventArea area;
};

// The song reaches from pattern 0 to the one after the last that holds anything, as far as the store goes. The other
// scopes lie in the current pattern.
Reach reach_of(Scope scope);

struct EventPlace {
    int pattern = 0;
    int track = 1;
    int line = 0;

    engine::tCHUNK get() const { return engine::get_chunk(pattern, line, track); }
    void put(const engine::tCHUNK& event) const { engine::put_chunk(pattern, line, track, event); }
};

// Where the wanted events are: pattern by pattern, within a pattern track by track, and each track from the top.
std::vector<EventPlace> find_events(const Reach& reach, const std::function<bool(const engine::tCHUNK&)>& wanted);

}  // namespace tools
