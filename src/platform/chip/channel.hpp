// A channel: two operators that play one note. Two channels can be joined into a voice of four operators.
#pragma once

#include "platform/chip/mixer.hpp"
#include "platform/chip/operator.hpp"
#include "platform/chip/run.hpp"

namespace platform::chip {

// Each is the first of a row of 16 register numbers.
enum class ChannelRegister { f_number = 0xA0, key_block = 0xB0, connection = 0xC0 };

// Channels come in groups of three: first the three first operators take their turns, then the three second ones.
inline constexpr int kChannelsPerGroup = 3;

// The chip-wide settings that a channel takes in at the moment one of its own registers is written, and keeps until
// that register is written again.
struct Modes {
    bool opl3 = false;
    bool note_select = false;
};

struct Channel {
    // The number counts through both banks, 0 to 17.
    explicit Channel(int number);

    void write(ChannelRegister reg, int value, Modes modes);
    // The second channel of a joined pair takes its note from a write to the first channel's A0h or B0h. What it took
    // stays with it when the pair is parted.
    void follow(const Channel& head, ChannelRegister reg);

    Operator first;
    Operator second;
    Note note;
    int feedback = 0;
    bool additive = false;              // the first operator is heard beside the second instead of modulating it
    Gain sides{.left = 1, .right = 1};  // set when the connection is written; both until then

    // Silent and unchanging, and not worked out again until a write clears this.
    bool asleep = false;
};

void play_two_operators(Channel& channel, const Run& run, Mixer& mixer);

// The feedback is the head's and the sides are the tail's. Each channel's operators play its own note, which is the one
// that the head last handed on.
void play_four_operators(Channel& head, Channel& tail, const Run& run, Mixer& mixer);

}  // namespace platform::chip
