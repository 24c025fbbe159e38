/*
 * Plays short patterns line by line and checks the OPL3 registers and track state that result,
 * while the frequency slides are called directly. In the pattern text | separates lines, n starts
 * a note, i an instrument, and the remainder are effects. The song is written first, then start()
 * is called and run_lines() or watch_lines() moves on from there. Level registers count downwards,
 * with 00h the loudest and 3Fh the quietest.
 */
#include "engine/voice.hpp"

#include "engine/analyser.hpp"
#include "engine/options.hpp"
#include "engine/rig.hpp"
#include "engine/volume.hpp"
#include "platform/machine.hpp"

namespace engine {
namespace {

using Voice = Rig;

// Upwards, 680 + 10 = 690 leaves the range and becomes 690 - 344 = 346 in the next block; 1280
// also carries just once, to 936. Downwards, 330 is held at 342 in block 0, and 350 - 400 borrows
// 1024 from the block, leaving 974. Block 0 has nothing to lend, so the word wraps to 65536 - 50 =
// FFCEh.
TEST(FrequencyWord, SlidesCarryOnceAndWrapBelowZero) {
    EXPECT_EQ(calc_freq_slide_up(Frequency::of(2, 680), 10), Frequency::of(3, 346));
    EXPECT_EQ(calc_freq_slide_up(Frequency::of(2, 680), 600), Frequency::of(3, 936));
    EXPECT_EQ(calc_freq_slide_down(Frequency::of(0, 350), 20), Frequency::of(0, 342));
    EXPECT_EQ(calc_freq_slide_down(Frequency::of(3, 350), 400), Frequency::of(2, 974));
    EXPECT_EQ(calc_freq_slide_down(Frequency::of(0, 350), 400).word(), 0xFFCE);
}

// Instrument 1 is heard through its carrier alone, instrument 2 through both operators. The track
// state keeps 63 - 5 = 58, untouched by sound_volume.
TEST_F(Voice, TheVolumeControlsLeaveAPureModulatorAlone) {
    write("n49 i1|n49 i2");
    start();
    sound_volume = 0;
    run_lines(1);
    EXPECT_EQ(track1_levels(), "103F");
    EXPECT_EQ(tracks.carrier_output_level[1], 58);
    run_lines(1);
    EXPECT_EQ(track1_levels(), "3F3F");
}

// C20 takes 32/63 of the instrument's own loudness: (63 - 5) * 32 / 63 is about 29, and 63 - 29 =
// 34 = 22h. An instrument without C goes back to its full level.
TEST_F(Voice, VolumeScalingMakesTheInstrumentsLevelsTheLoudest) {
    volume_scaling = true;
    write("n49 i1|C20|i2|C20");
    songdata.speed = 1;
    start();
    EXPECT_EQ(watch_lines(4, [&] { return track1_levels(); }), "1005|1022|1005|2722");
}

// The second track plays on the registers of A0h and B0h and forms the first half of the
// four-operator chain. Both instruments together decide which operators are heard, and only those
// are scaled: with i1 twice, just the last one, the first track's carrier.
TEST_F(Voice, APairIsKeyedOnItsSecondTrackAndLockedToOneVolume) {
    struct Case {
        std::string first, second, levels;  // of the first track's operators, then of the second's
    };
    // Under the lock C20 is scaled by the instrument: 05h gives 22h and 10h gives 27h.
    for (const auto& [first, second, levels] : {Case{"i1", "i1", "1022 1005"}, Case{"i1", "i2", "1022 2705"},
                                                Case{"i2", "i1", "1022 1022"}, Case{"i2", "i2", "2722 2705"}}) {
        new_song();
        songdata.track_4op_flags = 1;
        write("n49 ZE6 " + first + "||ZE5", 1);
        write(second + "|C20||C3F", 2);
        start();
        run_lines(2);
        EXPECT_EQ(chip.chip_register(0x104), 1);
        EXPECT_EQ(word(0xB0, 0xA0), "3157");
        EXPECT_EQ(chip.chip_register(0xB3), 0);
        EXPECT_EQ(track1_levels() + ' ' + word(0x40, 0x43), levels);
        EXPECT_TRUE(tracks.event_has_effects[1]);

        run_lines(2);
        EXPECT_EQ(track1_levels(), levels.substr(0, 4));
        EXPECT_EQ(chip.chip_register(0x43), 0);
    }
}

// The slide takes the carrier at 4Bh from 22h to 20h and sets both audible modulators to that same
// 20h, not to a value counted from their own 27h.
TEST_F(Voice, ALockedPairIsSetFromItsModulatorAndSlidesFromItsCarrier) {
    songdata.track_4op_flags = 1;
    write("n49 i2 ZE6|C20|K01", 1);
    write("i2", 2);
    start();
    run_lines(1);
    chip.clear();
    run_lines(2);
    EXPECT_EQ(take_writes(), "48=27 4B=22 40=27 4B=20 48=20 40=20");
}

// The high digit of C3h is 1 for left, 2 for right and 3 for both, which is also what 200 ends up
// as. ZF9 and ZFA show only once the next instrument is set.
TEST_F(Voice, ThePanningLockOverrulesTheInstrument) {
    songdata.instruments[1].panning = kPanLeft;
    songdata.instruments[2].panning = 200;
    songdata.initial_lock_settings[1] = kPanRight;
    songdata.speed = 1;
    write("i1|i2|ZF9|i1|ZFA|i2");
    start();
    EXPECT_EQ(watch_lines(6, [&] { return word(0xC3, 0xC3).substr(2); }), "16|37|37|26|26|37");
}

TEST_F(Voice, AMutedTrackKeepsUpWithoutSounding) {
    write("n49 i1|102");
    start();
    tracks.channel_on[1] = false;
    run_lines(1);
    EXPECT_EQ(chip.chip_register(0xB3), 0);
    EXPECT_EQ(volume_bar[1].dir, BarDirection::still);
    tracks.channel_on[1] = true;
    // The slide ends 6 above the 157h of a note that was played while muted, and the key is now
    // on.
    run_lines(1);
    EXPECT_EQ(track1_frequency(), "315D");
}

class Drums : public Rig {
protected:
    Drums() {
        percussion_mode = true;
        songdata.instruments[1].fm_data.mod_sustain_release = 0x00;  // sounds for as long as it is let
        write("n49 i1|n49 i1|n49|n49", kSnare);
        start();
        run_lines(1);
    }

    static constexpr int kSnare = 17;
    // A snare uses a single operator, so this carrier register receives the instrument's modulator
    // level, 10h.
    static constexpr int kSnareLevel = 0x54;
};

TEST_F(Drums, AMutedDrumIsSilentUntilItIsOnAgain) {
    EXPECT_EQ(chip.chip_register(kSnareLevel), 0x10);
    tracks.channel_on[kSnare] = false;
    reset_channel(kSnare);
    EXPECT_EQ(chip.chip_register(kSnareLevel), 0x3F);
    run_lines(1);
    EXPECT_EQ(chip.chip_register(kSnareLevel), 0x3F);
    tracks.channel_on[kSnare] = true;
    run_lines(1);
    EXPECT_EQ(chip.chip_register(kSnareLevel), 0x10);
}

TEST_F(Drums, TheGlobalVolumeReachesOneWithItsNextInstrument) {
    set_global_volume(0);
    EXPECT_EQ(chip.chip_register(kSnareLevel), 0x10);
    run_lines(1);
    EXPECT_EQ(chip.chip_register(kSnareLevel), 0x3F);
}

TEST_F(Drums, ASeekLeavesTheirSharedChannelsPanningAlone) {
    songdata.instruments[1].panning = kPanLeft;
    calibrate_player(0, 2);
    run_lines(1);
    EXPECT_EQ(chip.chip_register(0xC7), 0x16);
}

TEST_F(Drums, TheyFadeAndNoneSoundsOnAfterAStop) {
    platform::delay(50);
    EXPECT_GT(drive::peak(chip.sound()), 500);
    set_overall_volume(0);
    EXPECT_EQ(chip.chip_register(kSnareLevel), 0x3F);

    stop_playing();
    // The release rate of 0 would never end the note, so the stop has to silence it; what sounds
    // during this first delay is discarded.
    platform::delay(50);
    chip.clear();
    platform::delay(50);
    EXPECT_LE(drive::peak(chip.sound()), 4);
    EXPECT_EQ(chip.chip_register(0xB7) & 0x20, 0);
}

TEST_F(Voice, AnEditIsHeardAtOnce) {
    write("n49 i1");
    start();
    run_lines(1);
    songdata.instruments[1].fm_data.car_flags_mult = 0x34;
    songdata.instruments[1].fine_tune = -2;
    reload_instrument(1);
    EXPECT_EQ(chip.chip_register(0x2B), 0x34);
    EXPECT_EQ(track1_frequency(), "3155");
    EXPECT_EQ(track1_levels(), "1005");
}

TEST_F(Voice, TheSongGoesOnWithItsOwnVoiceAfterAnAudition) {
    for (const Leftovers leftovers : {Leftovers::ring_out, Leftovers::silence}) {
        new_song();
        write("n49 i1 C20|n53");
        start();
        run_lines(1);

        const TrackState saved = tracks;
        reset_player();
        set_channel_fm_data({.fm_data = {1, 2, 3, 4, 5, 6, 7, 8, 3, 3, 1}}, 1);
        restore_tracks(saved, leftovers);
        run_lines(1);
        // The second line has only a note, so the voice and the volume must come from the restored
        // state: 1Fh is 63 - 32, from C20.
        EXPECT_EQ(word(0x28, 0x68) + word(0x8B, 0xC3) + track1_levels() + track1_frequency(), "21F26536101F31B0");
    }
}

TEST_F(Voice, ThePlayersBarsGoByPitchAndSpreadToTheLeft) {
    options = kPlayerOptions;
    write("n49 i1|n49|n97 i2|n1");
    start();
    run_lines(1);
    EXPECT_EQ(note_bars[13].dir, BarDirection::rising);
    // Four notes share a bar, so n49 belongs to bar 13 and n97 to bar 25. The target is the
    // loudness heard: 63 - 5 = 58 for i1, the mean of both operators for i2.
    EXPECT_EQ(note_bars[13].target, 58);
    note_bars[13].level = 20;
    run_lines(3);
    EXPECT_EQ(note_bars[12].dir, BarDirection::rising);
    EXPECT_EQ(note_bars[25].target, (58 + 47) / 2);
    EXPECT_EQ(note_bars[1].dir, BarDirection::rising);
}

}  // namespace
}  // namespace engine
