// Beats per minute as the windows print them.
#pragma once

#include <string>

#include "base/strings.hpp"
#include "engine/clock.hpp"

namespace tools {

// A song without a speed or without marked lines has no beat, and shows dashes.
inline std::string bpm_text(int tempo, int speed, int rows_per_beat,
                            double (*calculate)(int, int, int) = engine::calc_bpm) {
    if (speed == 0 || rows_per_beat == 0) return "---.-";
    return base::Real2Str(calculate(tempo, speed, rows_per_beat));
}

}  // namespace tools
