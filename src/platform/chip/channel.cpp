#include "platform/chip/channel.hpp"

#include <algorithm>
#include <initializer_list>

namespace platform::chip {
namespace {

// Every connection is a chain in which an operator is either heard or modulates the next one.
struct Link {
    Operator& op;
    const Note& note;
    bool heard;
};
using Chain = std::initializer_list<Link>;

void sound_chain(Chain chain, const Channel& head, const Run& run) {
    const Link* previous = nullptr;
    for (const Link& link : chain) {
        link.op.advance(run, link.note);
        if (!previous) {
            link.op.sound_with_feedback(head.feedback);
        } else if (previous->heard) {
            link.op.sound_alone();
        } else {
            link.op.sound_modulated_by(previous->op);
        }
        previous = &link;
    }
}

void play_chain(Chain chain, Channel& head, Gain gain, const Run& run, Mixer& mixer) {
    if (head.asleep) {
        for (const Link& link : chain) {
            if (link.heard) mixer.add_steady(link.op.last_output(), gain);
        }
        return;
    }
    sound_chain(chain, head, run);
    for (const Link& link : chain) {
        if (link.heard) mixer.add(link.op, gain);
    }
    head.asleep = std::all_of(chain.begin(), chain.end(), [](const Link& link) { return link.op.has_settled(); });
}

}  // namespace

Channel::Channel(int number)
    : first(number + number / kChannelsPerGroup * kChannelsPerGroup), second(first.slot() + kChannelsPerGroup) {}

void Channel::write(ChannelRegister reg, int value, Modes modes) {
    Pitch& pitch = note.pitch;
    switch (reg) {
    case ChannelRegister::f_number: pitch.f_number = field(pitch.f_number, 8, 2) << 8 | value; break;
    case ChannelRegister::key_block:
        note.key_down = bit(value, 5);
        pitch.block = field(value, 2, 3);
        pitch.f_number = field(value, 0, 2) << 8 | field(pitch.f_number, 0, 8);
        break;
    case ChannelRegister::connection:
        // Programs for the OPL2 know nothing of the output bits, so what they set up is heard on both sides.
        sides = {.left = bit(value, 4) || !modes.opl3, .right = bit(value, 5) || !modes.opl3};
        feedback = field(value, 1, 3);
        additive = bit(value, 0);
        return;
    }
    // Note select is taken in here. Changed later, it leaves the key scaling of rates alone until the next write.
    note.key_number = pitch.key_number(modes.note_select);
}

void Channel::follow(const Channel& head, ChannelRegister reg) {
    if (reg == ChannelRegister::key_block) {
        note = head.note;
        return;
    }
    // A0h hands on the F-number alone, but with the key number that the head worked out from it and its own block.
    note.pitch.f_number = head.note.pitch.f_number;
    note.key_number = head.note.key_number;
}

void play_two_operators(Channel& channel, const Run& run, Mixer& mixer) {
    const Chain chain{{.op = channel.first, .note = channel.note, .heard = channel.additive},
                      {.op = channel.second, .note = channel.note, .heard = true}};
    play_chain(chain, channel, channel.sides, run, mixer);
}

//   additive:  neither     head           tail            both
//              1>2>3>4     1 + 2>3>4      1>2 + 3>4       1 + 2>3 + 4
void play_four_operators(Channel& head, Channel& tail, const Run& run, Mixer& mixer) {
    const Chain chain{{.op = head.first, .note = head.note, .heard = head.additive},
                      {.op = head.second, .note = head.note, .heard = !head.additive && tail.additive},
                      {.op = tail.first, .note = tail.note, .heard = head.additive && tail.additive},
                      {.op = tail.second, .note = tail.note, .heard = true}};
    play_chain(chain, head, tail.sides, run, mixer);
    tail.asleep = head.asleep;
}

}  // namespace platform::chip
