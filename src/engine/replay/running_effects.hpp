// The effects that go on after their line has been read, and the three paces at which they act.
#pragma once

#include "engine/effects.hpp"

namespace engine {

// A running effect has its command's code, but for these, which lie beyond the commands.
inline constexpr Effect kNotRunning{0};
inline constexpr Effect kRunningArpeggio{0x80};
inline constexpr int kFirstRunningExtended2 = 0xB4;

// The parameter is the sub-command's value.
constexpr Effect running(Extended2 sub) { return static_cast<Effect>(kFirstRunningExtended2 + static_cast<int>(sub)); }

template <class... Effects>
constexpr bool is_any(Effect effect, Effects... candidates) {
    return ((effect == candidates) || ...);
}

// On every replay tick.
void tick_effects();
// Once a line, after the track's note.
void row_fine_effects(int track);
// On every fourth tick.
void extra_fine_effects();

}  // namespace engine
