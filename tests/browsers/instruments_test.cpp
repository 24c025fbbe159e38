/*
 * Loads single-instrument files of several formats from the selector, and auditions instruments
 * from files, banks and the song. Most tests put one file under the bar with highlight(), hold
 * piano keys to hear it, then press Enter and look at the song. An audition borrows song data
 * while a key is down, so hold() compares the song's checksum before and after. Organs are
 * recognised by multiplier, and a macro is given a different one from its instrument where a test
 * must tell which of the two sounded.
 */
#include <sstream>

#include "browsers/fixture.hpp"
#include "engine/playback.hpp"
#include "engine/tracks.hpp"
#include "formats/bank.hpp"
#include "formats/instrument.hpp"

namespace browsers::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The chip register whose low six bits each join two channels into one voice of four operators.
constexpr int kFourOpPairs = 0x104;

class InstrumentFiles : public OpenCommand {
protected:
    static void make_pair(engine::tFIXED_SONGDATA& data) {
        data.instruments[1] = organ(1);
        data.instruments[2] = organ(2);
        engine::add_4op_flag(data, 1);
    }

    // A macro that holds the note and gives the organ this multiplier.
    static void give_macro(engine::tFIXED_SONGDATA& data, int instrument, int multiplier) {
        // Rows count from 1, so this loop repeats rows[1] endlessly, one tick at a time. The row
        // brings its own registers, and so its multiplier replaces the one of the instrument.
        engine::tREGISTER_TABLE& table = data.fmreg_tables[instrument];
        table = {.length = 1, .loop_begin = 1, .loop_length = 1};
        table.rows[1] = {.fm_data = organ(multiplier).fm_data, .duration = 1};
    }
};

TEST_F(InstrumentFiles, APairSurvivesSaveAndLoad) {
    make_pair(songdata);
    run("tap F2\n type b\n tap Enter\n wait 100");
    // The pair was saved from 1 and 2; loading it at another place shows that both halves and the
    // pair flag come from the file.
    go_to_instrument(5);
    run("tap F3 End End Enter");
    EXPECT_TRUE(engine::is_4op_pair_start(songdata, 5));
    EXPECT_EQ(songdata.instruments[5], organ(1));
    EXPECT_EQ(songdata.instruments[6], organ(2));
    EXPECT_TRUE(run.shows("b.q9i [4OP 1/2]"));
    EXPECT_EQ(description(6), "b.q9i [4OP 2/2]");
}

TEST_F(InstrumentFiles, EachFormatReachesTheCurrentInstrument) {
    const base::Bytes registers = registers_of(organ(3));
    other.instruments[1] = organ(3);
    give_macro(other, 1, 7);
    // Where the file holds no name, as with PIANO.INS and a.sgi, the file name in small letters
    // becomes the description. The cif and sgi files set just the one byte that gives multiplier
    // 3.
    const struct {
        const char* name;
        File file;
        const char* description;
    } cases[] = {
        {"a.sbi", sbi("Flute", organ(3)), "Flute"},
        {"a.fin", File().text(12, "Oboe").put(39, registers), "Oboe"},
        {"PIANO.INS", File(12).put(0, registers), "piano.ins"},
        {"a.cif", File(52).text(0, "<CUD-FM-Instrument>\x1A").put(21, {3}).text(32, "Horn"), "Horn"},
        {"a.sgi", File(26).put(5, {3}), "a.sgi"},
        {"a.q9f", File().append(formats::write_q9f(other, 1)), "a.q9f"},
    };
    go_to_instrument(2);
    for (const auto& c : cases) {
        // Cleared for each case, so that an organ or a flag left by the case before cannot pass
        // for a successful load.
        songdata.instruments[2] = {};
        engine::song_untouched = true;
        highlight(c.name, c.file.bytes);
        // Only the number of voices is compared, because a.q9f sounds with its macro's multiplier
        // 7 and not with the organ's 3.
        EXPECT_EQ(hold("Z").size(), 1U) << c.name;
        run("tap Enter");
        EXPECT_EQ(engine::fm::kMultiplier.get(songdata.instruments[2].fm_data.mod_flags_mult), 3) << c.name;
        EXPECT_EQ(description(2), c.description);
        EXPECT_FALSE(engine::song_untouched);
    }
    // The last case, a.q9f, brought its macro along.
    EXPECT_EQ(songdata.fmreg_tables[2].length, 1);
}

TEST_F(InstrumentFiles, AnInsFileTooShortForAnyOrderIsAnEmptyInstrument) {
    go_to_instrument(2);
    // An organ is there beforehand, so the test sees that the load clears the place instead of
    // leaving it alone.
    songdata.instruments[2] = organ(3);
    highlight("TINY.INS", {1, 2, 3, 4, 5});
    run("tap Enter");
    EXPECT_FALSE(run.shows("iNS LOADER"));
    EXPECT_EQ(songdata.instruments[2], engine::tZENKOVRA_INS{});
    EXPECT_EQ(description(2), "tiny.ins");
}

TEST_F(InstrumentFiles, ARefusedFileIsSilentThenReportedAndChangesNothing) {
    File damaged = File().append(formats::write_q9i(other, 1));
    // One flipped bit in the last byte makes the checksum fail. Under the name a.q9b the same
    // bytes go to the bank loader, which reports them differently.
    damaged.bytes.back() ^= 1;
    // The sbi and sgi files are one byte short of the sizes that load, 51 for 52 and 25 for 26.
    const struct {
        const char* name;
        File file;
        const char* title;
        const char* message;
    } cases[] = {
        {"a.sbi", sbi("", organ(1)).cut(51), "SBi LOADER", kCorrupted},
        {"a.sgi", File(25), "SGi LOADER", kCorrupted},
        {"a.ins", File(40), "iNS LOADER", "UNKNOWN FiLE FORMAT TYPE"},
        {"a.q9i", damaged, "Q9i LOADER", "CRC FAiLED"},
        {"a.q9b", damaged, "Q9B LOADER", kCorrupted},
    };
    const auto crc = engine::calc_songdata_crc();
    for (const auto& c : cases) {
        highlight(c.name, c.file.bytes);
        // An audition of a bad file stays silent; the message waits until Enter asks for the load.
        EXPECT_THAT(hold("Z"), IsEmpty());
        run("tap Enter");
        EXPECT_TRUE(run.shows(c.title) && run.shows(c.message)) << run.screen();
        run("tap Enter");
    }
    highlight("gone.q9f", {});
    // The selector has already listed the file, so the failure comes when it is opened.
    std::remove("gone.q9f");
    run("tap Enter");
    EXPECT_TRUE(run.shows("DiSK ERROR?"));
    EXPECT_EQ(engine::calc_songdata_crc(), crc);
    EXPECT_TRUE(engine::song_untouched);
}

TEST_F(InstrumentFiles, AFilePlaysWithItsOwnMacroOnly) {
    give_macro(songdata, 1, 9);
    other.instruments[1] = organ(3);
    give_macro(other, 1, 7);
    highlight("a.q9i", formats::write_q9i(other, 1));
    // Neither 9, from the macro of the song's instrument 1, nor 7, which a q9i file does not
    // carry.
    EXPECT_THAT(hold("Z X"), ElementsAre(3, 3));
    EXPECT_THAT(hold("Shift Z"), IsEmpty());
    run("tap Up");
    EXPECT_THAT(hold("Z"), IsEmpty());

    run("tap Esc");
    highlight("a.q9f", formats::write_q9f(other, 1));
    // A q9f file does carry the macro, so now its 7 is heard.
    EXPECT_THAT(hold("Z"), ElementsAre(7));
}

TEST_F(InstrumentFiles, APairHasFourOperatorsOnlyInASongWithTracksForThem) {
    make_pair(other);
    // At the last instrument there is no place after it for a second half, yet the audition must
    // still play the pair.
    go_to_instrument(engine::kInstruments);
    highlight("a.q9i", formats::write_q9i(other, 1));
    EXPECT_THAT(hold("Z"), ElementsAre(2));

    songdata.track_4op_flags = 0x01;
    run("down Z\n wait 50");
    // All six channel pairs are joined for the audition, and after the release the register
    // returns to the song's own 0x01. Registers 0x20 and 0x28 belong to channels 0 and 3, which
    // carry the second and the first half.
    EXPECT_EQ(run.chip_register(kFourOpPairs), 0x3F);
    EXPECT_EQ(run.chip_register(0x20), organ(2).fm_data.mod_flags_mult);
    EXPECT_EQ(run.chip_register(0x28), organ(1).fm_data.mod_flags_mult);
    run("up Z\n wait 50");
    EXPECT_EQ(run.chip_register(kFourOpPairs), 0x01);
}

TEST_F(InstrumentFiles, EveryListPlaysAMacroAsTheSongWould) {
    // Organ 3, with a macro that holds it on every tick, from a file, a bank or the song. Struck again, it would sound
    // like a bell.
    other.instruments[1] = organ(3);
    give_macro(other, 1, 3);
    const File ibk = File(3204).text(0, "IBK\x1A").put(4, registers_of(organ(3)));
    const struct {
        const char* name;  // of the file that the selector shows, if any
        base::Bytes bytes;
        const char* keys;
        engine::tZENKOVRA_INS song_instrument;
    } cases[] = {
        {"a.q9f", formats::write_q9f(other, 1), "", {}},
        {"a.q9w", formats::write_q9w(other), "Enter", {}},
        {"a.ibk", ibk.bytes, "Enter", {}},      // with the current instrument's macro
        {nullptr, {}, "Ctrl+M Tab", organ(3)},  // the song's instrument, with the tables under the bar
    };
    for (const auto& c : cases) {
        // The instrument in the place that the audition borrows has no envelopes, and the tracks held none before.
        songdata.instruments[1] = c.song_instrument;
        give_macro(songdata, 1, 3);
        // Zeroed so that the comparison after the audition can show that the tracks were given
        // back as they were.
        engine::tracks.voice_table.fill(0);
        const auto crc = engine::calc_songdata_crc();

        if (c.name != nullptr) highlight(c.name, c.bytes);
        std::istringstream keys(c.keys);
        // The keys go one at a time with a pause after each, so that a bank is loaded before the
        // next key arrives.
        for (std::string key; keys >> key;) run("tap " + key + "\n wait 600");
        // Drops the writes recorded so far, so that only this strike is counted: one key-on in
        // 1500 ms, although the macro repeats on every tick.
        run.forget_sound();
        run("down Z\n wait 1500");
        EXPECT_EQ(drive::key_ons(run.writes()), 1) << c.keys;
        run("up Z\n wait 50");
        EXPECT_EQ(engine::calc_songdata_crc(), crc);
        EXPECT_EQ(engine::tracks.voice_table, engine::for_every_track(0));
        // The cases end at different depths, so Esc is pressed until the instrument list shows,
        // four times at most.
        for (int i = 0; i < 4 && !run.shows("iNSTRUMENT CONTROL"); ++i) run("tap Esc");
    }
}

TEST_F(InstrumentFiles, F7EndsWhatRingsOn) {
    engine::tZENKOVRA_INS endless = organ(1);
    // With release rate 0 the carrier does not fade once the key is up.
    endless.fm_data.car_sustain_release = 0;
    highlight("a.sbi", sbi("", endless).bytes);
    // Measures only the 50 ms that follow a pause of 200 ms, so the strike itself does not count.
    const auto loudness_after = [&](const std::string& key) {
        run("tap " + key + "\n wait 200");
        run.forget_sound();
        run("wait 50");
        return drive::peak(run.sound());
    };
    EXPECT_GT(loudness_after("Z"), 1000);
    EXPECT_LT(loudness_after("F7"), 100);
}

TEST_F(InstrumentFiles, ClosingTheWindowDuringAnAuditionGivesTheSongBack) {
    give_macro(songdata, 1, 9);
    songdata.track_4op_flags = 0x01;
    const auto crc = engine::calc_songdata_crc();
    highlight("a.sbi", sbi("", organ(3)).bytes);
    run("down Z\n wait 50");
    // The window closes with the key still down, while the audition holds its changes to the song.
    run.close_window();
    run("up Z\n wait 200");
    EXPECT_FALSE(engine::instrument_test_active);
    EXPECT_EQ(engine::calc_songdata_crc(), crc);
}

}  // namespace
}  // namespace browsers::test
