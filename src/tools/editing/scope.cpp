/*
 * Turns a scope into a run of patterns with one area, then walks that run and gathers the places
 * whose events pass the caller's test.
 */
#include "tools/editing/scope.hpp"

#include <algorithm>

#include "engine/song.hpp"
#include "engine/song_queries.hpp"
#include "workspace/marked_block.hpp"

namespace tools {

using namespace workspace;

std::string_view scope_name(Scope scope) {
    // Indexed by the value of the scope, so the order must match the enum.
    constexpr std::string_view kNames[] = {"PATTERN", "SONG", "TRACK", "BLOCK"};
    return kNames[static_cast<int>(scope)];
}

Reach reach_of(Scope scope) {
    switch (scope) {
    // With patterns 0 to 4 in use the count is 5, which as an index is the empty pattern after
    // them. The minimum keeps a full song from reaching past the store.
    case Scope::song: return {0, std::min(engine::count_patterns(), engine::kPatterns - 1), whole_pattern()};
    case Scope::track: return {current_pattern, current_pattern, whole_track(cursor_track())};
    case Scope::block: return {current_pattern, current_pattern, marked_block()};
    case Scope::pattern: break;
    }
    return {current_pattern, current_pattern, whole_pattern()};
}

std::vector<EventPlace> find_events(const Reach& reach, const std::function<bool(const engine::tCHUNK&)>& wanted) {
    std::vector<EventPlace> found;
    // Both ends are included, so equal ends still visit one pattern.
    for (int pattern = reach.first_pattern; pattern <= reach.last_pattern; ++pattern) {
        reach.area.for_each([&](int track, int line) {
            const EventPlace place{pattern, track, line};
            if (wanted(place.get())) found.push_back(place);
        });
    }
    return found;
}

}  // namespace tools
