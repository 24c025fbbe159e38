// The analysers' bars. Notes kick them here; the displays move and draw them.
#pragma once

#include "engine/song.hpp"

namespace engine {

enum class BarDirection { falling = -1, still = 0, rising = 1 };

struct Bar {
    BarDirection dir = BarDirection::still;
    double level = 0;  // 0 to 63
};

// The tracker's bars, by track. They rise to the operators' output levels and to `volume_bar_target`.
struct tDECAY_BAR {
    Bar carrier;
    Bar modulator;
};
using tVOLUM_BAR = Bar;

inline PerTrack<tDECAY_BAR> decay_bar{};
inline PerTrack<tVOLUM_BAR> volume_bar{};

int volume_bar_target(int track);

// The player's bars, by pitch.
struct NoteBar : Bar {
    double target = 0;
};

inline constexpr int kNoteBars = 25;
inline base::Array1<NoteBar, kNoteBars> note_bars{};

void kick_analyser(int note, int track);
void clear_analyser();

}  // namespace engine
