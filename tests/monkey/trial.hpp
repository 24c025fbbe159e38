// One life of the tracker under the monkey's hands. The seed decides everything: layout, settings, song and keys.
#pragma once

#include "monkey/hands.hpp"
#include "monkey/library.hpp"

namespace monkey {

inline constexpr int kPassed = 0;
inline constexpr int kFailed = 1;
inline constexpr int kCannotRun = 77;

struct Outcome {
    int code = kFailed;
    int keys_pressed = 0;
};

// Once in a process, which it confines to `directory`. A failure is told on standard error.
Outcome run_trial(int seed, const Library& library, const std::string& directory, Log log);

}  // namespace monkey
