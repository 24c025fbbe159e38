// Rhythm mode: the last three channels of the first bank become five drums.
//
//   channel 6   both operators: bass drum
//   channel 7   first: hi-hat     second: snare drum
//   channel 8   first: tom-tom    second: cymbal
#pragma once

#include <span>

#include "platform/chip/channel.hpp"
#include "platform/chip/mixer.hpp"
#include "platform/chip/noise.hpp"
#include "platform/chip/run.hpp"

namespace platform::chip {

class Rhythm {
public:
    static constexpr int kFirstChannel = 6;
    static constexpr int kChannelCount = 3;

    // Takes the low six bits of register BDh: the mode and the five keys.
    void write(int value) { control_ = value; }

    bool takes(int channel) const {
        return bit(control_, kModeBit) && channel >= kFirstChannel && channel < kFirstChannel + kChannelCount;
    }

    void play(std::span<Channel, kChannelCount> channels, const Run& run, Mixer& mixer);

private:
    // In the order of their key bits.
    enum class Drum { hi_hat, cymbal, tom_tom, snare, bass };
    static constexpr int kModeBit = 5;

    Note note_for(Drum drum, const Channel& channel) const;
    void play_bass(Channel& channel, const Run& run, Mixer& mixer) const;
    void scramble_phases(Operator& hi_hat, Operator& snare, Operator& cymbal, const Run& run);

    int control_ = 0;
    Noise noise_;
    int last_cymbal_phase_ = 0;
};

}  // namespace platform::chip
