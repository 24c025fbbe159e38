/*
 * Drives the instrument list by keys and compares the song's data, the marks and the screen with
 * what should come of them. Most checks go through short summaries, pairs() and numbers(), which
 * turn the state into one value to compare. A test runs several scripts on one tracker, so the
 * cursor, the clipboard and the marks carry over from one script to the next.
 */
#include "editors/instruments/fixture.hpp"
#include "ui/glyphs.hpp"
#include "workspace/marks.hpp"

namespace editors::test {
namespace {

using InstrumentList = InstrumentWindows;
using testing::ElementsAre;

// Only the first `count` entries are in use; what lies behind them is no pair.
std::vector<int> pairs() {
    const engine::tINS_4OP_FLAGS& list = songdata.ins_4op_flags;
    return {list.pairs.begin(), list.pairs.begin() + list.count};
}

std::string name(int instrument) { return engine::instrument_description(songdata, instrument); }

// Instruments 1 to 4 get a name, a fine tune and a macro length that tell them apart.
void number_instruments() {
    for (int n = 1; n <= 4; ++n) {
        engine::set_instrument_description(songdata, n, std::string(1, 'a' + n - 1));
        songdata.instruments[n].fine_tune = n;
        songdata.fmreg_tables[n].length = n;
    }
}

// Those three of each of the first four instruments.
std::string numbers() {
    std::string text;
    for (int n = 1; n <= 4; ++n) {
        text += name(n) + std::to_string(songdata.instruments[n].fine_tune) +
                std::to_string(songdata.fmreg_tables[n].length) + ' ';
    }
    return base::TrimStr(text);
}

// A pair is named by its first instrument, so 4 and 6 stand for 4-5 and 6-7. Pairing 5 with 6
// takes a half from each of them, and both give way to the new pair. On the screen instrument 5 is
// at row 11, as instrument 1 is at row 7.
TEST_F(InstrumentList, PairsNeverOverlap) {
    run("tap Ctrl+I Down Down Down Shift+O Down Down Shift+O");
    EXPECT_THAT(pairs(), ElementsAre(4, 6));
    run("tap Up Shift+O");
    EXPECT_THAT(pairs(), ElementsAre(5));
    EXPECT_EQ(run.text(39, 11, 1) + run.text(39, 12, 1), (std::string{ui::glyph::kPairTop, ui::glyph::kPairBottom}));
    run("tap End Shift+O");
    EXPECT_THAT(pairs(), ElementsAre(5, 254));
    run("tap Shift+O");
    EXPECT_THAT(pairs(), ElementsAre(5));
}

TEST_F(InstrumentList, PairsSurviveSavingAndLoading) {
    run("tap Ctrl+I Down Shift+O End Shift+O Esc F2\n type pairs\n tap Enter F4 A");
    ASSERT_THAT(pairs(), ElementsAre());
    run("tap F3 End Enter");
    EXPECT_THAT(pairs(), ElementsAre(2, 254));
}

TEST_F(InstrumentList, NameGrowsNoLongerThanAFileKeeps) {
    run("tap Ctrl+I Enter\n type " + std::string(31, 'a') + " \n tap Home B Enter");
    EXPECT_EQ(engine::instrument_description(songdata, 1), 'b' + std::string(31, 'a'));
}

TEST_F(InstrumentList, PairsAreMelodic) {
    run("tap Ctrl+I Shift+H");
    EXPECT_THAT(run.row(26), HasSubstr("[PERC:HH]"));
    run("tap Shift+O Shift+B");
    EXPECT_EQ(songdata.instruments[1].perc_voice, engine::kMelodic);
    EXPECT_THAT(run.row(26), HasSubstr(" MODE]"));

    songdata.track_4op_flags = 0x01;
    run("tap Down Shift+S Tab");
    EXPECT_EQ(songdata.instruments[2].perc_voice, engine::kMelodic);
}

// The last FM byte, 0x0B, is read as AM with feedback 5, and the fine tune -26 as -1A in
// hexadecimal. A panning and a voice of 200 are out of range: they are shown as CENTER and
// MELODiC, but drawing must not correct them in the song.
TEST_F(InstrumentList, SummaryShowsTheRecordAndSurvivesWildBytes) {
    songdata.instruments[2] = {{0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x0B}, 200, -26, 200};
    songdata.fmreg_tables[2].vibrato_table = songdata.fmreg_tables[2].length = 1;
    engine::set_instrument_description(songdata, 2, "a~b`c");
    run("tap Ctrl+I Down");

    std::string values;
    for (int y = 7; y <= 24; ++y) values += base::TrimStr(run.text(y < 22 ? 32 : 24, y, y < 22 ? 2 : 10)) + '|';
    EXPECT_EQ(values, "|11|10||13|12||15|14||17|16||19|18|AM/5|CENTER|-1A|");
    EXPECT_THAT(run.row(5), HasSubstr("(iNS_02)"));
    EXPECT_THAT(run.row(26), HasSubstr("[MELODiC] [MACRO:FM+ViB]"));
    EXPECT_EQ(run.text(48, 8, 5), "a-b'c");
    EXPECT_EQ(songdata.instruments[2].panning, 200);
}

TEST_F(InstrumentList, OnlyAChangeTouchesTheSong) {
    run("tap Ctrl+I Down Space Space Ctrl+C Esc");
    EXPECT_EQ(workspace::current_instrument, 2);
    EXPECT_TRUE(engine::song_untouched);

    // The list reopens after the help, and must not forget the edit.
    run("tap Ctrl+I Enter\n type Bass\n tap Enter F1 Esc Esc");
    EXPECT_EQ(songdata.instrument_names[2].str(), engine::instrument_name_prefix(2) + "Bass");
    EXPECT_FALSE(engine::song_untouched);
}

// Each entry is name, fine tune and macro length: "a12" has the name and tune of instrument 1 and
// its own macro. The case without a copy has to come first, since the clipboard is still empty
// only then.
TEST_F(InstrumentList, CopiesAndPastes) {
    const struct {
        const char* copy;
        const char* paste;
        const char* expected;
    } cases[] = {
        {"", "Ctrl+V", "a11 b22 c33 d44"},
        {"Ctrl+C", "Ctrl+V", "a11 a12 c33 d44"},
        {"Ctrl+C", "Shift+Ctrl+V", "a11 b12 c33 d44"},
        {"Alt+C I", "Alt+V", "a11 a22 c33 d44"},
        {"Shift+Ctrl+C", "Alt+P", "a11 a11 c33 d44"},
    };
    run("tap Ctrl+I");
    for (const auto& c : cases) {
        number_instruments();
        run(std::string("tap Home ") + c.copy + " Down " + c.paste);
        EXPECT_EQ(numbers(), c.expected) << c.copy << ", " << c.paste;
    }

    number_instruments();
    songdata.arp_vib_tables[9].arpeggio.speed = 3;
    run("tap Alt+C B");
    // The clipboard holds the whole bank by itself, so it outlives the song it came from. Alt+V
    // then brings back the names alone, Ctrl+V everything, the arpeggio tables included.
    engine::clear_songdata(songdata);
    run("tap Alt+V");
    EXPECT_EQ(numbers(), "a00 b00 c00 d00");
    run("tap Ctrl+V");
    EXPECT_EQ(numbers(), "a11 b22 c33 d44");
    EXPECT_EQ(songdata.arp_vib_tables[9].arpeggio.speed, 3);
}

TEST_F(InstrumentList, SwapsTheTwoMarked) {
    number_instruments();
    run("tap Ctrl+I Space Ctrl+W");
    EXPECT_EQ(numbers(), "a11 b22 c33 d44");
    run("tap Down Space Shift+Ctrl+W");
    EXPECT_EQ(numbers(), "a22 b11 c33 d44");

    run("tap Down Space");
    EXPECT_EQ(workspace::count_marked_instruments(), 1);
    // With 1-2 and 3-4 paired, the marks on 3 and 2 stand for their whole pairs. Both halves move
    // and keep their order, instead of 2 and 3 changing places.
    run("tap Shift+O Home Shift+O Down Space Ctrl+W");
    EXPECT_EQ(numbers(), "c33 d44 a22 b11");
    run("tap Esc");
    EXPECT_EQ(workspace::count_marked_instruments(), 0);
}

TEST_F(InstrumentList, PlaysTheSongAndLightsTheLamps) {
    make_song();
    run("tap Ctrl+I F5\n wait 100");
    EXPECT_EQ(run.cell(37, 7).character, ui::glyph::kBullet);
    run("wait 500");
    EXPECT_EQ(run.cell(37, 7).character, ui::glyph::kLamp);
    EXPECT_NE(run.cell(37, 7).attribute, run.cell(37, 8).attribute);

    // The song has the orders 0 to 2, so the second NumPlus finds no later one and stays at 2.
    for (const auto& [key, order] : {std::pair{"NumPlus", 1}, {"Ctrl+End", 2}, {"NumPlus", 2}, {"Minus", 1}}) {
        run(std::string("tap ") + key + "\n wait 1500");
        EXPECT_EQ(engine::playing_order, order) << key;
    }
    run("tap F6");
    EXPECT_EQ(engine::play_status, engine::isPaused);
    run("tap F9");
    EXPECT_EQ(engine::play_status, engine::isPlaying);
    EXPECT_TRUE(engine::repeat_pattern);
    run("tap F7\n wait 2000");
    EXPECT_EQ(engine::play_status, engine::isStopped);
}

}  // namespace
}  // namespace editors::test
