// What a whole program costs. Each run is a process of its own with a terminal of its own, on SDL's dummy drivers
// unless the environment names others.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "typist.hpp"

namespace bench {

struct Cost {
    double seconds = 0;
    double core_percent = 0;
    double memory_mb = 0;  // the peak, SDL included
    std::optional<double> audio_wait_ms;
};

// Starts the program of that name beside this one, lets it settle and watches it. Nothing if it ends meanwhile.
std::optional<Cost> cost_of_binary(const std::string& name, std::vector<std::string> arguments, int seconds);

// The tracker as its main() runs it, but with a typist. Nothing if the screen does not show what a step expects.
std::optional<Cost> cost_of_tracker(const std::vector<std::string>& arguments, Steps preparation,
                                    const Steps& measured);

}  // namespace bench
