// A pattern with an event on every line of every track, each with both effects: the most that the pattern editor shows.
#pragma once

#include "engine/current_song.hpp"
#include "workspace/views/pattern_view.hpp"

namespace bench {

inline void fill_pattern() {
    using namespace engine;
    init_songdata();
    songdata.patt_len = kLines;
    workspace::whole_pattern().for_each([](int track, int line) {
        const int seed = track * 37 + line * 11;
        const Command effect = command(static_cast<Effect>(seed % kEffectCount), seed);
        put_chunk(0, line, track, {std::uint8_t(seed % kHighestNote + 1), std::uint8_t(seed), {effect, effect}});
    });
}

}  // namespace bench
