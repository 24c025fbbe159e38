#include "platform/chip/chip.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace platform::chip {
namespace {

using Sound = std::vector<Frame>;
using Side = std::int16_t Frame::*;

constexpr int kFullLevel = 4085;
constexpr int kSecond = 3;  // from a channel's first operator to its second

Sound render(Chip& chip, int length) {
    Sound sound(length);
    chip.render(sound);
    return sound;
}

int peak(const Sound& sound, Side side = &Frame::left) {
    int highest = 0;
    for (const Frame& frame : sound) highest = std::max(highest, std::abs(frame.*side));
    return highest;
}

int cycles(const Sound& sound) {
    int count = 0;
    for (std::size_t i = 1; i < sound.size(); ++i) count += sound[i - 1].left < 0 && sound[i].left >= 0;
    return count;
}

double decibels_down(int level) { return 20 * std::log10(static_cast<double>(kFullLevel) / level); }

class ChipTest : public testing::Test {
protected:
    // Channel 0 is ready to play a plain sine on both sides.
    ChipTest() {
        chip.write(0x105, 1);
        set_up_sine(kSecond);
        chip.write(0xC0, 0x30);
    }

    // Full level, with the fastest attack and release.
    void set_up_sine(int op) {
        chip.write(0x20 + op, 0x21);
        chip.write(0x60 + op, 0xF0);
        chip.write(0x80 + op, 0x0F);
    }

    // F-number 577 in block 4.
    void key_on(int channel = 0) {
        chip.write(0xA0 + channel, 0x41);
        chip.write(0xB0 + channel, 0x32);
    }
    void key_off(int channel = 0) { chip.write(0xB0 + channel, 0x12); }

    Sound play(int length = 1000) { return render(chip, length); }

    // The peak of what is left once a release or a change of routing has gone through.
    int settled_peak(Side side = &Frame::left) {
        play();
        return peak(play(), side);
    }

    template <typename Condition>
    double milliseconds_until(Condition reached) {
        int samples = 0;
        while (samples < 10 * kSampleRate && !reached(std::abs(play(1)[0].left))) ++samples;
        return 1000.0 * samples / kSampleRate;
    }

    Chip chip;
};

TEST_F(ChipTest, PitchFollowsFNumberBlockAndMultiplier) {
    key_on();
    EXPECT_NEAR(cycles(play(10 * kSampleRate)), 4377, 1);
    for (const auto& [multiplier, factor] : {std::pair{0, 0.5}, {3, 3}, {11, 10}, {14, 15}}) {
        chip.write(0x23, 0x20 | multiplier);
        EXPECT_NEAR(cycles(play(kSampleRate)), 437.7 * factor, 1.5) << multiplier;
    }
}

TEST_F(ChipTest, ALevelStepIsThreeQuartersOfADecibel) {
    key_on();
    EXPECT_EQ(peak(play()), kFullLevel);
    for (const int level : {1, 2, 8, 21, 40}) {
        chip.write(0x43, level);
        EXPECT_NEAR(decibels_down(peak(play())), 0.75 * level, 0.2) << level;
    }
}

TEST_F(ChipTest, KeyScaleLevelTakesAwayByTheOctave) {
    key_on();
    for (const auto& [setting, per_octave] : {std::pair{0, 0.0}, {1, 3.0}, {2, 1.5}, {3, 6.0}}) {
        chip.write(0x43, setting << 6);
        chip.write(0xB0, 0x32);
        const double low = decibels_down(settled_peak());
        chip.write(0xB0, 0x36);
        EXPECT_NEAR(decibels_down(settled_peak()) - low, per_octave, 0.1) << setting;
    }
}

// The square wave shows the envelope itself. In block 0 the key adds nothing to the rates.
TEST_F(ChipTest, EnvelopeTimesHalveWithEveryRate) {
    chip.write(0xE3, 6);
    chip.write(0xA0, 0x40);
    for (const int rate : {2, 5, 8}) {
        const double halvings = 1 << (rate - 1);
        chip.write(0x63, rate << 4);
        chip.write(0x83, rate);
        chip.write(0xB0, 0x20);
        const double attack = milliseconds_until([](int level) { return level >= kFullLevel - 1; });
        EXPECT_NEAR(attack * halvings, 2900, 120) << rate;
        chip.write(0xB0, 0x00);
        const double release_by_24_db = milliseconds_until([](int level) { return level <= kFullLevel / 16; });
        EXPECT_NEAR(release_by_24_db * halvings, 10550, 150) << rate;
        chip.write(0x83, 0x0F);
        play();
    }
}

TEST_F(ChipTest, DecayStopsAtTheSustainLevelOnlyInASustainingVoice) {
    chip.write(0x63, 0xFC);
    chip.write(0x83, 0x4F);
    key_on();
    EXPECT_NEAR(decibels_down(settled_peak()), 12, 0.1);
    chip.write(0x23, 0x01);
    EXPECT_LE(settled_peak(), 1);
}

TEST_F(ChipTest, ANoteIsStruckAgainOnlyIfTheChipSawTheRelease) {
    chip.write(0x63, 0xFC);
    chip.write(0x83, 0x82);
    key_on();
    const int sustained = settled_peak();
    key_off();
    key_on();
    EXPECT_EQ(peak(play()), sustained);
    key_off();
    play(2);
    key_on();
    EXPECT_GT(peak(play()), 8 * sustained);
}

TEST_F(ChipTest, TremoloAndVibratoHaveTwoDepths) {
    key_on();
    for (const auto& [depths, decibels] : {std::pair{0x00, 1.1}, {0x80, 4.9}}) {
        chip.write(0x23, 0xA1);
        chip.write(0xBD, depths);
        int lowest = kFullLevel;
        for (int window = 0; window < 220; ++window) lowest = std::min(lowest, peak(play(64)));
        EXPECT_NEAR(decibels_down(lowest), decibels, 0.15);
    }
    // At multiplier 15 the bend gathers enough phase to count; it is upward in the first half of its 8192 samples.
    chip.write(0x23, 0x6F);
    play(4 * 8192 - 2 * 220 * 64);
    for (const auto& [depths, gained_cycles] : {std::pair{0x00, 38}, {0x40, 76}}) {
        chip.write(0xBD, depths);
        int gained = 0;
        for (int period = 0; period < 20; ++period) {
            gained += cycles(play(4096));
            gained -= cycles(play(4096));
        }
        EXPECT_NEAR(gained, gained_cycles, 8);
    }
}

// A channel's sides are set when its connection is written: in OPL2 mode both, whatever the bits say.
TEST_F(ChipTest, PanningHoldsOnlyWhenWrittenInOpl3Mode) {
    chip.write(0xC0, 0x10);
    key_on();
    const Sound sound = play();
    EXPECT_EQ(peak(sound, &Frame::left), kFullLevel);
    EXPECT_EQ(peak(sound, &Frame::right), 0);
    struct Step {
        int reg;
        int value;
        bool heard_on_the_right;
    };
    for (const auto& [reg, value, heard] :
         {Step{0x105, 0, false}, {0xC0, 0x10, true}, {0x105, 1, true}, {0xC0, 0x10, false}}) {
        chip.write(reg, value);
        EXPECT_EQ(settled_peak(&Frame::right), heard ? kFullLevel : 0) << std::hex << reg << ' ' << value;
    }
    // From power-on a channel is on both sides.
    key_off();
    set_up_sine(1 + kSecond);
    key_on(1);
    EXPECT_EQ(settled_peak(&Frame::right), kFullLevel);
}

TEST_F(ChipTest, WritesMadeInCompatibleModeCountOnceItEnds) {
    chip.write(0x105, 0);
    set_up_sine(0x100 + kSecond);
    chip.write(0x1E3, 6);
    chip.write(0x1C0, 0x20);
    chip.write(0x105, 1);
    key_on(0x100);
    play();
    // The square wave is there at once; the side bits were not, so the channel is on both sides.
    for (const Frame frame : play()) {
        ASSERT_GE(std::abs(frame.left), kFullLevel - 1);
        ASSERT_GE(std::abs(frame.right), kFullLevel - 1);
    }
}

TEST_F(ChipTest, FourOperatorConnectionsChooseWhoIsHeard) {
    constexpr int kOperators[] = {0x00, 0x03, 0x08, 0x0B};
    constexpr bool kHeard[4][4] = {{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {1, 0, 1, 1}};
    for (const int op : kOperators) set_up_sine(op);
    chip.write(0x104, 1);
    key_on();
    for (int connection = 0; connection < 4; ++connection) {
        chip.write(0xC0, 0x30 | connection % 2);
        chip.write(0xC3, 0x30 | connection / 2);
        for (int loud = 0; loud < 4; ++loud) {
            for (int op = 0; op < 4; ++op) chip.write(0x40 + kOperators[op], op == loud ? 0 : 63);
            EXPECT_EQ(settled_peak() > kFullLevel / 2, kHeard[connection][loud]) << connection << ' ' << loud;
        }
    }
}

// While a pair is joined, its second channel plays what the first one's writes hand on, and nothing of its own: A0h
// hands on the F-number, B0h the whole note. What it was given stays with it when the pair is parted.
TEST_F(ChipTest, APairsSecondChannelIsGivenItsNoteByTheFirst) {
    const auto hertz = [](int f_number, int block) { return std::ldexp(f_number * kSampleRate, block - 20); };
    set_up_sine(0x08 + kSecond);
    chip.write(0x43, 63);
    chip.write(0xC3, 0x30);
    chip.write(0xA3, 0x41);
    chip.write(0xB3, 0x35);
    struct Step {
        int reg;
        int value;
        double heard;
    };
    const Step steps[] = {
        {0x104, 1, hertz(321, 5)},    // joining hands on nothing
        {0xB3, 0x2E, hertz(321, 5)},  // the second channel's own writes are lost
        {0xA0, 0xFF, hertz(255, 5)},  // the first channel's F-number, with the second's block
        {0xB0, 0x32, hertz(767, 4)},  // and then the whole note
        {0x104, 0, hertz(767, 4)},    // parting takes nothing back
        {0xA3, 0x41, hertz(577, 4)},  // apart again, with the upper bits that were handed on
    };
    for (const auto& [reg, value, heard] : steps) {
        chip.write(reg, value);
        play();
        EXPECT_NEAR(cycles(play(kSampleRate)), heard, 2) << std::hex << reg << ' ' << value;
    }
}

// Whether a pair plays as four operators is settled when 104h or either connection is written, in the mode of that
// moment. Joined, this connection hides the second operator.
TEST_F(ChipTest, APairIsJoinedOrPartedOnlyByItsOwnRegisters) {
    chip.write(0xC3, 0x30);
    key_on();
    struct Step {
        int reg;
        int value;
        bool parted;
    };
    const Step steps[] = {{0x104, 1, false}, {0x105, 0, false}, {0xC3, 0x30, true}, {0x105, 1, true},
                          {0x104, 1, false}, {0x105, 0, false}, {0x104, 1, true}};
    for (const auto& [reg, value, parted] : steps) {
        chip.write(reg, value);
        EXPECT_EQ(settled_peak() == kFullLevel, parted) << std::hex << reg << ' ' << value;
    }
}

// The key scaling of rates takes the note select that was in force at the last A0h or B0h write. At F-number 100h in
// block 0, note select makes the key number 1 instead of 0, and the decay a quarter of a rate faster.
TEST_F(ChipTest, NoteSelectReachesTheDecayAtTheNextFrequencyWrite) {
    chip.write(0x23, 0x31);
    chip.write(0x63, 0xF5);
    chip.write(0x83, 0xFF);
    chip.write(0xE3, 6);
    const auto decay = [&](int selected_at_strike, int selected_after, bool written_again) {
        chip.write(0x08, selected_at_strike);
        chip.write(0xA0, 0x00);
        chip.write(0xB0, 0x21);
        chip.write(0x08, selected_after);
        if (written_again) chip.write(0xA0, 0x00);
        EXPECT_GE(peak(play(8)), kFullLevel - 1);
        const double milliseconds = milliseconds_until([](int level) { return level <= kFullLevel / 4; });
        key_off();
        play();
        return milliseconds;
    };
    const double slow = decay(0x00, 0x00, false);
    const double fast = decay(0x40, 0x40, false);
    EXPECT_GT(slow, 1.15 * fast) << slow << ' ' << fast;
    EXPECT_NEAR(decay(0x00, 0x40, false), slow, 0.03 * slow);
    EXPECT_NEAR(decay(0x00, 0x40, true), fast, 0.03 * fast);
    EXPECT_NEAR(decay(0x40, 0x00, false), fast, 0.03 * fast);
}

TEST_F(ChipTest, ADrumIsKeyedByItsChannelOrByItsOwnBit) {
    constexpr int kSnare = 0x14;
    set_up_sine(kSnare);
    // The drums of the two other channels are left out; from power-on they would be heard on both sides.
    chip.write(0xC6, 0x00);
    chip.write(0xC8, 0x00);
    chip.write(0xC7, 0x30);
    chip.write(0xBD, 0x20);
    key_on(7);
    EXPECT_NEAR(settled_peak(), 2 * kFullLevel, 4);
    EXPECT_GT(cycles(play(kSampleRate)), 200);
    chip.write(0xBD, 0x28);
    key_off(7);
    EXPECT_NEAR(settled_peak(), 2 * kFullLevel, 4);
    chip.write(0xBD, 0x20);
    EXPECT_LE(settled_peak(), 4);
}

TEST_F(ChipTest, TheSumClipsInsteadOfWrapping) {
    for (int channel = 0; channel < 9; ++channel) {
        const int op = channel / 3 * 8 + channel % 3;
        set_up_sine(op);
        set_up_sine(op + kSecond);
        chip.write(0xC0 + channel, 0x31);
        key_on(channel);
    }
    const Sound sound = play(kSampleRate);
    EXPECT_EQ(peak(sound), 32768);
    EXPECT_NEAR(cycles(sound), 438, 1);
}

TEST_F(ChipTest, AnswersThePresenceTest) {
    chip.write(4, 0x60);
    chip.write(4, 0x80);
    EXPECT_EQ(chip.status(), 0x00);
    chip.write(2, 0xFF);
    chip.write(4, 0x21);
    play(4);
    EXPECT_EQ(chip.status(), 0xC0);
    chip.write(4, 0x60);
    chip.write(4, 0x80);
    play();
    EXPECT_EQ(chip.status(), 0x00);
}

TEST_F(ChipTest, TheSlowTimerRepeatsAndAMaskedTimerStaysQuiet) {
    chip.write(3, 256 - 10);
    chip.write(4, 0x43);
    for (int round = 0; round < 10; ++round) {
        play(10 * 16 - 1);
        EXPECT_EQ(chip.status(), 0x00);
        play(1);
        EXPECT_EQ(chip.status(), 0xA0);
        chip.write(4, 0x80);
    }
}

// Renders without any short cut: runs are one sample long, and a write to a timer wakes every channel.
Sound render_sample_by_sample(Chip& chip, int length) {
    Sound sound(length);
    for (Frame& frame : sound) {
        chip.write(2, 0);
        chip.render({&frame, 1});
    }
    return sound;
}

TEST(ChipRandomWrites, SoundTheSameHoweverTheRenderingIsCut) {
    std::mt19937 random(1);
    Chip whole;
    Chip cut;
    const auto write = [&](int reg, int value) {
        whole.write(reg, static_cast<std::uint8_t>(value));
        cut.write(reg, static_cast<std::uint8_t>(value));
    };
    const auto fill = [&](int first, int last, int value) {
        for (int reg = first; reg <= last; ++reg) {
            write(reg, value);
            write(reg + 0x100, value);
        }
    };
    for (int round = 0; round < 1500; ++round) {
        // Now and then all notes end, and then all phases stop, so that the quiet paths are taken too.
        switch (round % 100) {
        case 60: fill(0x80, 0x95, 0x0F); break;
        case 61: fill(0xB0, 0xBD, 0x11); break;
        case 80: fill(0xA0, 0xBD, 0x00); break;
        }
        for (int count = round % 100 < 60 ? 20 : round % 2; count > 0; --count) {
            const int reg = static_cast<int>(random() % 0x400);
            write(reg, static_cast<int>(random()));
        }
        const int length = static_cast<int>(random() % 300);
        ASSERT_TRUE(render(whole, length) == render_sample_by_sample(cut, length)) << round;
    }
}

}  // namespace
}  // namespace platform::chip
