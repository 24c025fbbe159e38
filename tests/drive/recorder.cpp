/*
 * Collects frames and register writes as the machine reports them, and measures such collections.
 * The lists grow until clear(), while the register values stay.
 */
#include "drive/recorder.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>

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

int key_ons(std::span<const ChipWrite> writes) {
    constexpr int kKeyOn = 0x20;
    std::map<int, bool> down;
    int count = 0;
    for (const ChipWrite& write : writes) {
        const int reg = write.reg & 0xFF;
        if (reg < 0xB0 || reg > 0xB8) continue;
        const bool on = (write.value & kKeyOn) != 0;
        // Only a change from up to down counts: 31h, 31h, 11h, 31h written to 1B0h make 2. The
        // full register number is the key, so B0h and 1B0h are channels apart.
        count += on && !down[write.reg];
        down[write.reg] = on;
    }
    return count;
}

}  // namespace drive
