#include "drive/recorder.hpp"

#include <algorithm>
#include <cstdlib>

namespace drive {

void Recorder::clear() {
    sound_.clear();
    writes_.clear();
}

void Recorder::hear(std::span<const Frame> frames) { sound_.insert(sound_.end(), frames.begin(), frames.end()); }

void Recorder::see(const ChipWrite& write) {
    writes_.push_back(write);
    registers_.at(write.reg) = write.value;
}

int peak(std::span<const Frame> sound) {
    int largest = 0;
    for (const Frame& frame : sound) largest = std::max({largest, std::abs(frame.left), std::abs(frame.right)});
    return largest;
}

}  // namespace drive
