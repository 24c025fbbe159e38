#include "platform/chip/chip.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/chip/channel.hpp"
#include "platform/chip/lfo.hpp"
#include "platform/chip/mixer.hpp"
#include "platform/chip/rhythm.hpp"
#include "platform/chip/timers.hpp"

namespace platform::chip {
namespace {

constexpr int kChannelsPerBank = 9;
constexpr int kChannelCount = 2 * kChannelsPerBank;

// The registers that belong to no channel.
constexpr int kTimer1Register = 0x002;
constexpr int kTimer2Register = 0x003;
constexpr int kTimerControlRegister = 0x004;
constexpr int kNoteSelectRegister = 0x008;
constexpr int kDepthRhythmRegister = 0x0BD;
constexpr int kFourOperatorRegister = 0x104;
constexpr int kModeRegister = 0x105;

// Bit n of register 104h joins the n-th of these channels to the one a group further on.
constexpr std::array kPairHeads{0, 1, 2, 9, 10, 11};

// The first channel of the pair that a channel can be part of, or -1.
constexpr int pair_head_of(int number) {
    for (const int head : kPairHeads) {
        if (number == head || number == head + kChannelsPerGroup) return head;
    }
    return -1;
}

static_assert(kLongestRun == kSamplesPerTremoloStep && kSamplesPerVibratoStep % kLongestRun == 0);

constexpr Depth depth_from(bool deep) { return deep ? Depth::deep : Depth::shallow; }

}  // namespace

// Most registers are read afresh whenever the sound is made. A few settings are taken in when a register is written,
// and stay as they were taken until it is written again: a channel's note with its key number, its sides, and whether
// a pair is joined.
class Chip::Circuit {
public:
    Circuit();

    void write(int reg, int value);
    void render(std::span<Frame> frames);
    std::uint8_t status() const { return timers_.status(); }

private:
    bool write_global(int reg, int value);
    void write_channel(int bank, int address, int value);
    void write_operator(int bank, int address, int value);
    Channel& wake(int number);

    void work_out_pair(int head);
    Modes modes() const { return {.opl3 = opl3_mode_, .note_select = note_select_}; }

    bool is_pair_head(int number) const { return number >= 0 && bit(joined_heads_, number); }
    bool is_pair_tail(int number) const { return is_pair_head(number - kChannelsPerGroup); }

    Run next_run(std::size_t frames_wanted) const;
    void render_run(const Run& run, std::span<Frame> frames);

    std::vector<Channel> channels_;
    Rhythm rhythm_;
    Mixer mixer_;
    Timers timers_;

    bool opl3_mode_ = false;
    bool note_select_ = false;
    int pair_heads_ = 0;    // the pairs that register 104h asks for, a bit for the first channel of each
    int joined_heads_ = 0;  // the pairs that play as four operators, and so the ones that is_pair_head() means
    Depth vibrato_depth_ = Depth::shallow;
    Depth tremolo_depth_ = Depth::shallow;
    Depth tremolo_depth_in_use_ = Depth::shallow;

    std::uint64_t now_ = 0;
    std::optional<Frame> resting_frame_;  // all that is heard while every channel sleeps
};

Chip::Circuit::Circuit() {
    for (int number = 0; number < kChannelCount; ++number) channels_.emplace_back(number);
}

void Chip::Circuit::write(int reg, int value) {
    resting_frame_.reset();
    if (write_global(reg, value)) {
        for (Channel& channel : channels_) channel.asleep = false;
        return;
    }
    const int bank = field(reg, 8, 1);
    const int address = field(reg, 0, 8);
    if (address >= static_cast<int>(OperatorRegister::waveform)) return write_operator(bank, address, value);
    if (address >= static_cast<int>(ChannelRegister::f_number)) return write_channel(bank, address, value);
    if (address >= static_cast<int>(OperatorRegister::character)) return write_operator(bank, address, value);
}

bool Chip::Circuit::write_global(int reg, int value) {
    switch (reg) {
    case kTimer1Register:
    case kTimer2Register: timers_.set_preset(reg - kTimer1Register, value); return true;
    case kTimerControlRegister: timers_.control(value); return true;
    case kNoteSelectRegister: note_select_ = bit(value, 6); return true;
    // Sides and pairs that were set up before keep to the mode of their day. Only the waveforms follow at once.
    case kModeRegister: opl3_mode_ = bit(value, 0); return true;
    case kDepthRhythmRegister:
        tremolo_depth_ = depth_from(bit(value, 7));
        vibrato_depth_ = depth_from(bit(value, 6));
        rhythm_.write(field(value, 0, 6));
        return true;
    case kFourOperatorRegister:
        pair_heads_ = 0;
        for (int pair = 0; pair < std::ssize(kPairHeads); ++pair) {
            pair_heads_ |= bit(value, pair) << kPairHeads[pair];
            work_out_pair(kPairHeads[pair]);
        }
        return true;
    default: return false;
    }
}

void Chip::Circuit::write_channel(int bank, int address, int value) {
    const int index = field(address, 0, 4);
    if (index >= kChannelsPerBank) return;
    const int number = bank * kChannelsPerBank + index;
    const auto reg = static_cast<ChannelRegister>(address - index);
    if (reg == ChannelRegister::connection) {
        wake(number).write(reg, value, modes());
        if (const int head = pair_head_of(number); head >= 0) work_out_pair(head);
        return;
    }
    // The second channel of a joined pair is deaf to its own frequency registers: it is given its note by the first.
    if (is_pair_tail(number)) return;
    Channel& channel = wake(number);
    channel.write(reg, value, modes());
    if (is_pair_head(number)) channels_[number + kChannelsPerGroup].follow(channel, reg);
}

// A pair is joined, or parted, only here: when 104h or the connection of either channel is written, and only in OPL3
// mode. It keeps that while the mode changes.
void Chip::Circuit::work_out_pair(int head) {
    const bool joined = opl3_mode_ && bit(pair_heads_, head);
    joined_heads_ = (joined_heads_ & ~(1 << head)) | joined << head;
    // The two channels now sound apart or together, so neither is known to be still.
    channels_[head].asleep = false;
    channels_[head + kChannelsPerGroup].asleep = false;
}

// A row of 32 addresses has eight for each group of channels: three first operators, three second ones, two unused.
void Chip::Circuit::write_operator(int bank, int address, int value) {
    const int group = field(address, 3, 2);
    const int place = field(address, 0, 3);
    const int index = group * kChannelsPerGroup + place % kChannelsPerGroup;
    if (index >= kChannelsPerBank || place >= 2 * kChannelsPerGroup) return;
    Channel& channel = wake(bank * kChannelsPerBank + index);
    Operator& op = place < kChannelsPerGroup ? channel.first : channel.second;
    op.write(static_cast<OperatorRegister>(address - field(address, 0, 5)), value);
}

Channel& Chip::Circuit::wake(int number) {
    if (is_pair_tail(number)) channels_[number - kChannelsPerGroup].asleep = false;
    channels_[number].asleep = false;
    return channels_[number];
}

void Chip::Circuit::render(std::span<Frame> frames) {
    const std::uint64_t end = now_ + frames.size();
    timers_.advance(now_, end);
    while (!frames.empty() && !resting_frame_) {
        const Run run = next_run(frames.size());
        render_run(run, frames.first(run.length));
        frames = frames.subspan(run.length);
        now_ += run.length;
        tremolo_depth_in_use_ = tremolo_depth_;
    }
    // Filled from a copy: the frames could overlap the member, which would then be read again for every frame.
    if (resting_frame_) std::fill(frames.begin(), frames.end(), Frame{*resting_frame_});
    now_ = end;
}

Run Chip::Circuit::next_run(std::size_t frames_wanted) const {
    // The tremolo is worked out a sample ahead, so the first sample after a change of depth still has the old one.
    const std::size_t room = tremolo_depth_in_use_ == tremolo_depth_ ? kLongestRun - now_ % kLongestRun : 1;
    return {.start = now_,
            .length = static_cast<int>(std::min(frames_wanted, room)),
            .tremolo = tremolo_at(now_, tremolo_depth_in_use_),
            .vibrato = vibrato_at(now_, vibrato_depth_),
            .opl3_mode = opl3_mode_};
}

void Chip::Circuit::render_run(const Run& run, std::span<Frame> frames) {
    const bool all_asleep = std::all_of(channels_.begin(), channels_.end(), [](const Channel& c) { return c.asleep; });
    mixer_.begin(run.length);
    for (int number = 0; number < kChannelCount; ++number) {
        if (is_pair_head(number)) {
            play_four_operators(channels_[number], channels_[number + kChannelsPerGroup], run, mixer_);
        } else if (!is_pair_tail(number) && !rhythm_.takes(number)) {
            play_two_operators(channels_[number], run, mixer_);
        }
    }
    if (rhythm_.takes(Rhythm::kFirstChannel)) {
        rhythm_.play(std::span(channels_).subspan<Rhythm::kFirstChannel, Rhythm::kChannelCount>(), run, mixer_);
    }
    mixer_.finish(frames);
    if (all_asleep) resting_frame_ = frames.back();
}

Chip::Chip() : circuit_(std::make_unique<Circuit>()) {}
Chip::~Chip() = default;

void Chip::write(int reg, std::uint8_t value) { circuit_->write(field(reg, 0, 9), value); }
void Chip::render(std::span<Frame> frames) { circuit_->render(frames); }
std::uint8_t Chip::status() const { return circuit_->status(); }

}  // namespace platform::chip
