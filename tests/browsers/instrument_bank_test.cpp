/*
 * Drives the browser of the tracker's own instrument banks: where a chosen entry lands in the
 * song, when a pair stays together, and what an audition plays. The fixture fills a second song,
 * and open_bank() writes that song to a file and opens it, so a test can change the bank between
 * two openings. Results are read back from the song itself, by content(), or from the chip while a
 * key is held.
 */
#include "browsers/fixture.hpp"
#include "formats/bank.hpp"

namespace browsers::test {
namespace {

using testing::ElementsAre;

// The bank has a single instrument and then a pair: the organs 1, 2 and 3.
class InstrumentBank : public OpenCommand {
protected:
    explicit InstrumentBank(std::vector<std::string> arguments = {}) : OpenCommand(std::move(arguments)) {
        for (int entry = 1; entry <= 3; ++entry) {
            other.instruments[entry] = organ(entry);
            engine::set_instrument_description(other, entry, "organ " + std::to_string(entry));
        }
        engine::add_4op_flag(other, 2);
    }

    void open_bank(const std::string& key = "Enter") { open("a.q9b", formats::write_q9b(other), key); }

    // "5=2 6=3 pair 5": which organ is where, and the pairs.
    static std::string content() {
        // An empty instrument has multiplier 0 and is left out, so organs must be numbered from 1
        // to show up here.
        std::string organs, pairs;
        for (int i = 1; i <= engine::kInstruments; ++i) {
            const int multiplier = engine::fm::kMultiplier.get(songdata.instruments[i].fm_data.mod_flags_mult);
            if (multiplier != 0) organs += std::to_string(i) + '=' + std::to_string(multiplier) + ' ';
            if (engine::is_4op_pair_start(songdata, i)) pairs += "pair " + std::to_string(i) + ' ';
        }
        return base::TrimStr(organs + pairs);
    }
};

TEST_F(InstrumentBank, WhereTheChosenEntryGoes) {
    // A pair is placed so that the half under the bar lands on the current instrument: End picks
    // the second half, so with 5 current the pair goes to 4 and 5. At either end of the list it
    // shifts to fit, as 255 gives 254 and 255. Shift+Enter takes one entry alone, unless both it
    // and the current instrument belong to pairs.
    const struct {
        int current, songs_pair;
        const char* keys;
        const char* content;
    } cases[] = {
        {5, 0, "Enter", "5=1"},
        {5, 0, "Down Enter", "5=2 6=3 pair 5"},
        {5, 0, "End Enter", "4=2 5=3 pair 4"},
        {1, 0, "End Enter", "1=2 2=3 pair 1"},
        {255, 0, "Down Enter", "254=2 255=3 pair 254"},
        {5, 0, "End Shift+Enter", "5=3"},
        {5, 4, "Down Shift+Enter", "4=2 5=3 pair 4"},
        {5, 4, "Shift+Enter", "5=1 pair 4"},
        {5, 7, "Ctrl+Enter", "1=1 2=2 3=3 pair 2"},
        {5, 0, "Down Esc", ""},
    };
    for (const auto& c : cases) {
        // The cases share one song, so what the last one loaded must go first.
        songdata.instruments = {};
        songdata.ins_4op_flags = {};
        if (c.songs_pair != 0) engine::add_4op_flag(songdata, c.songs_pair);
        go_to_instrument(c.current);
        open_bank();
        // Home comes first because the browser reopens on the row it was left at.
        run(std::string("tap Home ") + c.keys);
        EXPECT_EQ(content(), c.content) << c.keys;
        EXPECT_FALSE(run.shows(kSelector));
    }
}

TEST_F(InstrumentBank, TheWholeBankAtOnceLeavesTheSongsPairs) {
    engine::add_4op_flag(songdata, 7);
    open_bank("Shift+Enter Y");
    // The bank's pair at 2 is not taken over here, unlike with Ctrl+Enter inside the browser,
    // which replaces the song's pairs.
    EXPECT_EQ(content(), "1=1 2=2 3=3 pair 7");
    EXPECT_EQ(description(3), "organ 3");
}

TEST_F(InstrumentBank, TheRegisterEditorCannotTakeTheWholeBank) {
    run("tap Tab");
    open_bank();
    EXPECT_TRUE(run.shows("[3/255]"));
    EXPECT_FALSE(run.shows("LOAD COMPLETE BANK"));
    run("tap Ctrl+Enter");
    EXPECT_EQ(content(), "");
}

TEST_F(InstrumentBank, PlaysTheEntryUnderTheBarAndReturnsToIt) {
    open_bank();
    EXPECT_THAT(hold("Z"), ElementsAre(1));
    run("tap Down");
    EXPECT_THAT(hold("Z"), ElementsAre(2));
    // The second half of a pair has the key.
    songdata.track_4op_flags = 0x01;
    EXPECT_THAT(hold("Z"), ElementsAre(3));

    run("tap Esc");
    EXPECT_TRUE(engine::song_untouched);
    // Without four-operator tracks again, organ 2 is heard, which proves that the bar came back to
    // the second row.
    songdata.track_4op_flags = 0;
    open_bank();
    EXPECT_THAT(hold("Z"), ElementsAre(2));
}

class WideInstrumentBank : public InstrumentBank {
protected:
    // The option has to reach the base constructor, because the tracker is created there.
    WideInstrumentBank() : InstrumentBank({"/cfg:screen_mode=1"}) {}
};

TEST_F(WideInstrumentBank, ShowsTheRegistersToo) {
    // The registers are shown as words, high byte first, so 1 and 2 read as 0201; the odd eleventh
    // stands alone. The "~" in the name is shown as "-".
    other.instruments[3] = {{1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 0x0B}, engine::kPanLeft, -0x12, engine::kTomTom};
    engine::set_instrument_description(other, 3, "a~b");
    open_bank();
    EXPECT_THAT(run.screen(), testing::ContainsRegex("a-b {32}0201 0403 0605 0807 0100 0B   [^ ]+   -12      PERC:TT"));
}

}  // namespace
}  // namespace browsers::test
