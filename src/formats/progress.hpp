// How a long load or save tells of its progress.
#pragma once

#include <cstddef>
#include <functional>

namespace formats {

// A job has one step for each block of the file.
struct Progress {
    int step;  // from 1
    int num_steps;
    std::size_t value;  // the bytes done of this step
    std::size_t value_max;
};

// Called every few kilobytes. May be empty.
using ProgressCallback = std::function<void(const Progress&)>;

}  // namespace formats
