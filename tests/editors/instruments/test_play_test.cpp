/*
 * Holds piano keys down in the instrument windows and checks what reaches the sound chip: its
 * registers, the writes to it and the loudness of the output. A test note borrows channels that a
 * song may be using, so several tests also check that the song's line, pairs, mutes and voices are
 * given back on release. The waits matter, because notes and registers change as emulated time
 * passes, not at the key stroke itself.
 */
#include "editors/instruments/fixture.hpp"
#include "engine/track_layout.hpp"
#include "engine/tracks.hpp"

namespace editors::test {
namespace {

constexpr int kKeyOn = 0x20;
constexpr int kFourOpPairs = 0x104;

class TestPlay : public InstrumentWindows {
protected:
    TestPlay() { songdata.instruments[1] = songdata.instruments[2] = kReed; }

    int keyed_channels() const {
        int count = 0;
        for (const int bank : {0x000, 0x100}) {
            // The key-on bit sits in registers B0 to B8 of both banks, one for each of the nine
            // channels.
            for (int channel = 0; channel < 9; ++channel)
                count += (run.chip_register(bank + 0xB0 + channel) & kKeyOn) != 0;
        }
        return count;
    }

    // The modulator's and the carrier's.
    std::pair<int, int> levels(int track) const {
        const engine::TrackRegisters& registers = engine::track_registers(track);
        return {run.chip_register(0x40 + registers.modulator), run.chip_register(0x40 + registers.carrier)};
    }

    int loudness() {
        // Lets the sound of the last key change settle before recording, so that its tail does not
        // count.
        run("wait 50");
        run.forget_sound();
        run("wait 100");
        return drive::peak(run.sound());
    }
};

TEST_F(TestPlay, EachHeldKeyHasItsChannel) {
    run("tap Ctrl+I\n down Z");
    EXPECT_GT(loudness(), 1000);
    EXPECT_EQ(run.chip_register(0xA3), 0x57);
    // 2D is the key-on bit 20, block 3 (0C) and the top bits of the frequency number, 1, which
    // makes 157 with the 57 in A3. Letting go leaves 0D: the pitch stays for the release.
    EXPECT_EQ(run.chip_register(0xB3), 0x2D);
    run("down X\n wait 50");
    EXPECT_EQ(run.chip_register(0xA0), 0x81);
    EXPECT_EQ(run.chip_register(0xB0), 0x2D);
    run("up Z\n wait 50");
    EXPECT_EQ(run.chip_register(0xB3), 0x0D);
    EXPECT_EQ(keyed_channels(), 1);
    run("up X");
    EXPECT_LT(loudness(), 100);
}

TEST_F(TestPlay, APlayingSongWaitsAndGoesOn) {
    make_song();
    engine::tracks.channel_on[1] = false;
    run("tap Ctrl+I F5\n wait 1000\n down Z\n wait 20");
    const int line = engine::playing_line;
    const auto crc = engine::calc_songdata_crc();
    EXPECT_GT(loudness(), 1000);
    run("wait 2000");
    EXPECT_EQ(engine::playing_line, line);

    run("up Z\n wait 600");
    EXPECT_EQ(engine::play_status, engine::isPlaying);
    // A line lasts about 120 ms, so 600 ms give five, counted from where the song was held and not
    // from where it would have been by now.
    EXPECT_NEAR(engine::playing_line, line + 5, 1);
    EXPECT_FALSE(engine::tracks.channel_on[1]);
    EXPECT_EQ(engine::calc_songdata_crc(), crc);
}

TEST_F(TestPlay, APairHasSixVoicesAndGivesTheSongsPairsBack) {
    make_song();
    make_pair();
    run("tap Ctrl+I F5 F6\n down Z X C V B N M Q\n wait 50");
    // All six bits are set, one for each four-operator pair of the chip, though the song itself
    // uses a single pair. Eight keys are down, but six voices is the limit.
    EXPECT_EQ(run.chip_register(kFourOpPairs), 0x3F);
    EXPECT_EQ(keyed_channels(), 6);
    run("up Z X C V B N M Q\n wait 50");
    EXPECT_EQ(engine::play_status, engine::isPaused);
    EXPECT_EQ(run.chip_register(kFourOpPairs), 0x01);
    EXPECT_EQ(songdata.track_4op_flags, 0x01);
}

TEST_F(TestPlay, OperatorsCanBeSwitchedOff) {
    make_pair();
    songdata.instruments[1].fm_data.mod_ksl_level = 0x05;
    run("tap Ctrl+I Tab Shift+Alt+1 Shift+Alt+4\n down Z\n wait 50");
    // 3F is the greatest attenuation and silences an operator. Operator 1 is the modulator on
    // track 2 and operator 4 the carrier on track 1; the two between them keep their own levels,
    // 02 and 05.
    EXPECT_EQ(levels(2), std::pair(0x3F, 0x02));
    EXPECT_EQ(levels(1), std::pair(0x05, 0x3F));

    // The last one stays on, and plays alone with the additive connection.
    run("up Z\n wait 50\n tap Alt+3 Shift+Alt+3\n down Z");
    EXPECT_GT(loudness(), 1000);
    EXPECT_EQ(run.chip_register(kFourOpPairs), 0);
    EXPECT_EQ(levels(1), std::pair(0x05, 0x3F));
    // 30 turns on both speakers, 04 is the instrument's own feedback and 01 the additive
    // connection, added on the chip alone: the stored byte remains 04.
    EXPECT_EQ(run.chip_register(0xC3), 0x35);
    EXPECT_EQ(songdata.instruments[1].fm_data.feedback_connection, 0x04);
}

TEST_F(TestPlay, ADrumPlaysOnItsOwnTrack) {
    engine::percussion_mode = true;
    run("tap Ctrl+I");
    for (const auto& [key, track] : {std::pair{"B", 16}, {"S", 17}, {"T", 18}, {"C", 19}, {"H", 20}}) {
        run(std::string("tap Shift+") + key + "\n down Z");
        EXPECT_GT(loudness(), 300) << key;
        EXPECT_EQ(engine::tracks.event_table[track].note, 37) << key;
        run("up Z\n wait 50");
    }
}

TEST_F(TestPlay, RunsTheMacrosAndKeepsThemGoingUnderCtrl) {
    songdata.fmreg_tables[1].arpeggio_table = 1;
    songdata.arp_vib_tables[1].arpeggio = {.length = 1, .speed = 1, .loop_begin = 1, .loop_length = 1, .data = {12}};
    songdata.instruments[1].fine_tune = 5;
    run("tap Ctrl+I\n down Z\n wait 100");
    // The arpeggio adds 12 notes, so the block goes from 3 to 4 and 2D becomes 31, with the same
    // frequency number.
    EXPECT_EQ(run.chip_register(0xB3), 0x31);
    EXPECT_EQ(run.chip_register(0xA3), 0x57 + 5) << "the arpeggio keeps the instrument's fine tune";

    run("down Ctrl Alt\n up Z\n wait 50\n up Alt\n tap 8\n wait 50");
    EXPECT_TRUE(engine::tracks.keyoff_loop[1]);
    // With Ctrl still down the 8 could have chosen an octave; during a test it must not.
    EXPECT_EQ(workspace::current_octave, 4);
    run("up Ctrl\n wait 50");
    EXPECT_FALSE(engine::instrument_test_active);
    EXPECT_FALSE(engine::tracks.keyoff_loop[1]);
}

TEST_F(TestPlay, SomeKeysLeaveTheChipAlone) {
    workspace::current_octave = 8;
    run("tap Ctrl+I");
    run.forget_sound();
    // No piano key, one with Shift, the note above the highest, and an empty instrument.
    run("tap A Shift+Z 2 Down Down Z");
    EXPECT_TRUE(run.writes().empty());
    run("tap Up\n down Q\n wait 50");
    EXPECT_EQ(keyed_channels(), 1);
}

TEST_F(TestPlay, ShiftTouchedDuringANoteChoosesNoVoice) {
    // Shift+B chooses a drum voice, so a Shift pressed while B sounds must not be taken for that.
    run("tap Ctrl+I Tab\n down B\n wait 50\n down Shift\n wait 50\n up B\n wait 50\n up Shift");
    EXPECT_EQ(songdata.instruments[1], kReed);
}

// The reed's registers as a macro row has them: levels as loudness.
constexpr engine::tREGISTER_TABLE_DEF kReedRow{{0x21, 0x21, 0x2F, 0x3D, 0xF0, 0xF0, 0x0F, 0x0F, 0, 0, 0x04}, 0, 0, 1};

TEST_F(TestPlay, AMacroStrikesTheNoteAgainOnlyAsInTheSong) {
    engine::tREGISTER_TABLE looping{.length = 1, .loop_begin = 1, .loop_length = 1};
    looping.rows[1] = kReedRow;
    // The first row brings the envelopes, and so strikes again; the second holds.
    engine::tREGISTER_TABLE bringing{.length = 2};
    bringing.rows[1] = bringing.rows[2] = kReedRow;
    // The long duration holds the second row, so that it brings no further strike within the time
    // measured.
    bringing.rows[2].duration = 255;
    engine::tZENKOVRA_INS without_envelopes = kReed;
    without_envelopes.fm_data.mod_attack_decay = without_envelopes.fm_data.car_attack_decay = 0;
    without_envelopes.fm_data.mod_sustain_release = without_envelopes.fm_data.car_sustain_release = 0;

    // What the channels held before, of the other kind, must not count.
    const struct {
        engine::tZENKOVRA_INS instrument;
        engine::tREGISTER_TABLE macro;
        engine::tZENKOVRA_INS before;
        int strikes;
    } cases[] = {{kReed, looping, {}, 1}, {without_envelopes, bringing, kReed, 2}};
    const std::pair<const char*, const char*> ways[] = {
        {"Ctrl+I Home Down", "Esc"},
        {"Ctrl+I Home Down Tab", "Esc Esc"},
        {"Ctrl+I Home Down Shift+Tab Space", "Space Esc Esc"},
    };
    engine::pattern_data[0][1][0] = {.note = 37, .instrument = 2, .commands = {}};
    songdata.pattern_order[0] = 0;

    for (const auto& c : cases) {
        songdata.instruments[1] = c.before;
        songdata.instruments[2] = c.instrument;
        songdata.fmreg_tables[2] = c.macro;
        for (const auto& [keys, back] : ways) {
            // Marks all tracks as holding instrument 1, which is the one loaded with the opposite
            // kind of envelope. The same table must be there again after the test note.
            engine::tracks.voice_table.fill(1);
            run(std::string("tap ") + keys);
            run.forget_sound();
            run("down Z\n wait 1500");
            EXPECT_EQ(drive::key_ons(run.writes()), c.strikes) << keys;
            run(std::string("up Z\n wait 50\n tap ") + back);
            EXPECT_EQ(engine::tracks.voice_table, engine::for_every_track(1)) << "given back after " << keys;
        }

        run.forget_sound();
        run("tap F5\n wait 1500");
        EXPECT_EQ(drive::key_ons(run.writes()), c.strikes) << "in the song";
        run("tap F7\n wait 1000");
    }
}

TEST_F(TestPlay, AnEditIsHeardInThePlayingSong) {
    make_song();
    run("tap Ctrl+I F5 Tab Alt+O PgDn");
    // PgDn lowers the loudness by raising the carrier's attenuation from 02 to 03; the modulator's
    // 10 is left alone.
    EXPECT_EQ(levels(7), std::pair(0x10, 0x03));
}

}  // namespace
}  // namespace editors::test
