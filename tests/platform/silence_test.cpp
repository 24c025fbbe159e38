// What a back end needs to let its audio device rest while the chip is silent.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "drive/recorder.hpp"
#include "platform/chip/chip.hpp"
#include "platform/chip_ports.hpp"
#include "platform/host.hpp"
#include "platform/machine.hpp"
#include "platform/tone.hpp"

namespace platform {
namespace {

using chip::Frame;

constexpr int kAudible = 64;
constexpr int kDivisor = kTimerClock / 1000;
constexpr int kStrikingInterrupt = 300;

// With the key held, it sounds on; released, it dies away over a good second.
void set_up_lasting_tone() {
    tone::set_up();
    write_chip(0x23, 0x21, tone::kReads);  // the envelope holds at its sustain level
    write_chip(0x83, 0x04, tone::kReads);  // sustain at full level, a slow release
}

Samples last_audible(std::span<const Frame> sound) {
    const auto audible = [](Frame frame) {
        return std::abs(frame.left) > kAudible || std::abs(frame.right) > kAudible;
    };
    const auto last = std::find_if(sound.rbegin(), sound.rend(), audible);
    return sound.rend() - last - 1;
}

// The writes, each on the sample on which it arrives, as a chip of its own makes them into sound.
std::vector<Frame> replayed(const std::vector<ChipWrite>& writes, Samples from, Samples to) {
    chip::Chip chip;
    std::vector<Frame> sound(to);
    Samples made = 0;
    for (const ChipWrite& write : writes) {
        chip.render(std::span(sound).subspan(made, write.time - made));
        made = write.time;
        chip.write(write.reg, write.value);
    }
    chip.render(std::span(sound).subspan(made));
    return {sound.begin() + from, sound.end()};
}

TEST(Silence, BeginsOnceTheReleaseHasDiedAwayAndEndsWithTheNextStrike) {
    set_up_lasting_tone();
    tone::key_on();
    EXPECT_GT(silent_since(), machine_time()) << "at once, before the note is heard";
    delay(500);
    EXPECT_GE(silent_since(), machine_time()) << "while the key is held";

    drive::Recorder recorder;
    const Samples released = machine_time();
    tone::key_off();
    delay(300);
    EXPECT_GE(silent_since(), machine_time()) << "while the release is heard";
    delay(5000);
    const Samples tail_end = released + last_audible(recorder.sound());
    EXPECT_GT(tail_end, released + samples_in(300));
    EXPECT_GT(silent_since(), tail_end);
    EXPECT_LT(silent_since(), machine_time() - samples_in(1000));

    // Writes that strike nothing leave the silence alone.
    const Samples silence = silent_since();
    write_chip(0xA0, 0x80, tone::kReads);
    tone::key_off();
    delay(100);
    EXPECT_EQ(silent_since(), silence);
    tone::key_on();
    EXPECT_GT(silent_since(), machine_time());
}

int interrupts = 0;

void strike_on_time() {
    if (++interrupts == kStrikingInterrupt) tone::key_on();
}

TEST(Silence, MachineRunsInSilenceUpToTheInterruptThatStrikesAndTheNoteIsHeardWhole) {
    drive::Recorder recorder;
    set_up_lasting_tone();
    set_timer_divisor(kDivisor);
    set_timer_interrupt(strike_on_time);

    const Samples striking_interrupt =
        (std::int64_t{kStrikingInterrupt} * kDivisor * kSampleRate + kTimerClock - 1) / kTimerClock;
    EXPECT_EQ(run_machine_in_silence(samples_in(1000)), striking_interrupt);
    EXPECT_EQ(machine_time(), striking_interrupt);
    EXPECT_EQ(interrupts, kStrikingInterrupt);
    EXPECT_EQ(run_machine_in_silence(samples_in(1000)), 0) << "the note waits to be heard";

    std::vector<Frame> heard(samples_in(100));
    run_machine(heard);
    EXPECT_GT(drive::peak(heard), 2000);
    EXPECT_LE(drive::peak(std::span(heard).first(1)), kAudible) << "it starts from silence";
    EXPECT_EQ(heard, replayed(recorder.writes(), striking_interrupt, striking_interrupt + std::ssize(heard)));
}

}  // namespace
}  // namespace platform
