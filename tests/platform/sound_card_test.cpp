/*
 * Plays a quickly dying tone on the sound card and judges the outcome by the recorder, which holds
 * the register writes with their times and the sound. The set-up strikes the note and checks that
 * it has died after a second with its key still down, so a later peak can only come from a new
 * strike. peak_during clears the recorder first and therefore hears nothing but its own stretch.
 */
#include <gmock/gmock.h>

#include "drive/recorder.hpp"
#include "platform/chip_ports.hpp"
#include "platform/machine.hpp"
#include "platform/tone.hpp"

namespace platform {
namespace {

class SoundCard : public testing::Test {
protected:
    void SetUp() override {
        tone::set_up();
        tone::key_on();
        delay(1000);
        ASSERT_LT(peak_during(10), 10) << "the note has died, with its key still down";
    }

    int peak_during(int milliseconds) {
        recorder.clear();
        delay(milliseconds);
        return drive::peak(recorder.sound());
    }

    static void flood(int count) {
        for (int i = 0; i < count; ++i) write_chip(0xA8, i, tone::kReads);
    }

    drive::Recorder recorder;
};

TEST_F(SoundCard, WritesTakeAMicrosecondAPortAccess) {
    // 101 writes have 100 steps between them, each of kReads + 2 = 28 port accesses: 2800
    // microseconds, converted to samples.
    flood(101);
    EXPECT_EQ(recorder.writes().front().time, machine_time());
    EXPECT_EQ(recorder.writes().back().time, machine_time() + 100 * 28 * kSampleRate / 1'000'000);
}

TEST_F(SoundCard, KeyOffAndOnAtOnceStrikesAgainEvenInAFlood) {
    for (const auto& [before, after] : {std::pair{0, 0}, {5'000, 0}, {100'000, 0}, {0, 100'000}}) {
        flood(before);
        tone::key_off();
        tone::key_on();
        flood(after);
        EXPECT_GT(peak_during(70), 2000) << before << " writes before and " << after << " after";
        delay(1000);
    }
}

TEST_F(SoundCard, BacklogStaysShortUnderAFloodOfNotes) {
    // At 28 microseconds each, these 100,000 writes would take 2.8 seconds; the last may lie at
    // most 60 ms ahead.
    for (int i = 0; i < 50'000; ++i) {
        tone::key_off();
        tone::key_on();
    }
    EXPECT_LE(recorder.writes().back().time - machine_time(), samples_in(60));
}

}  // namespace
}  // namespace platform
