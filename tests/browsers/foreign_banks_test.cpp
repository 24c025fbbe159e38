/*
 * Opens instrument banks of other formats through the selector and checks what is listed, heard
 * and taken into the song. The banks are built in memory, and their organs are told apart by
 * multiplier: a digit in the text given to bnk() is the number that hold() reports while keys are
 * down. The fixture writes the file, moves the bar to it and presses Enter, so after open() a test
 * stands inside the bank, unless the bank was refused.
 */
#include "browsers/fixture.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"

namespace browsers::test {
namespace {

using testing::ElementsAre;

using ForeignBanks = OpenCommand;

// An entry for each character: "-" is free, and a digit is the organ of that number, called "N" and its place.
File bnk(const std::string& entries) {
    // Ten records of 30 bytes start at 28, so the name entries, 12 bytes each, start at 328.
    constexpr int kRecordsAt = 28, kNamesAt = kRecordsAt + 10 * 30;
    File file = File(kNamesAt + 12 * entries.size()).put(0, {1, 0}).text(2, "ADLIB-");
    file.word(10, entries.size()).word(12, kNamesAt).word(16, kRecordsAt);
    for (std::uint8_t number = 0; number < 10; ++number) {
        // The second byte carries the multiplier, and both operators of the organ get the same
        // slot.
        const base::Bytes slot{0, number, 0, 15, 0, 1, 0, 15, 0, 0, 0, 0, 1};
        file.put(kRecordsAt + number * 30 + 2, slot).put(kRecordsAt + number * 30 + 15, slot);
    }
    for (int i = 0; i < base::length(entries); ++i) {
        // A free entry gets its name too, so a test can tell whether the list shows it.
        file.text(kNamesAt + i * 12 + 3, "N" + std::to_string(i + 1));
        if (entries[i] != '-') file.word(kNamesAt + i * 12, entries[i] - '0').put(kNamesAt + i * 12 + 2, {1});
    }
    return file;
}

File fib() {
    // The two entries are 50 bytes each, at 6 and 56, with the registers 39 bytes in; the
    // signature stands again behind them, at 106.
    File file = File().text(0, "FIB\xF4").word(4, 2);
    file.text(6, "bell.fin").text(18, "Tubular bell").put(45, registers_of(organ(1)));
    return file.text(56, "horn.fin").put(95, registers_of(organ(2))).text(106, "FIB\xF4");
}

TEST_F(ForeignBanks, TheBarPassesOverFreeEntries) {
    open("a.bnk", bnk("-2-4").bytes);
    // The bar starts at place 2, the first one in use; one Down then passes over place 3 and
    // reaches 4.
    EXPECT_TRUE(run.shows("[2][4/4]"));
    EXPECT_FALSE(run.shows(" N1 "));
    EXPECT_TRUE(run.shows(" N3 "));
    EXPECT_THAT(hold("Z"), ElementsAre(2));
    run("tap Down Space");
    EXPECT_THAT(hold("Z X"), ElementsAre(4, 4));
    run("tap Enter");
    EXPECT_EQ(description(1), "N4");
    EXPECT_FALSE(run.shows(kSelector));
}

TEST_F(ForeignBanks, APlayingSongGoesOnAfterAnAudition) {
    drive::compose_tune();
    run("tap F5");
    open("a.bnk", bnk("2").bytes);
    run("down Z\n wait 50");
    // While Z is held the song stands still on this line; after the release it goes on from there,
    // about five lines in 600 ms.
    const int line = engine::playing_line;
    run("wait 1000");
    EXPECT_EQ(engine::playing_line, line);
    run("up Z\n wait 600");
    EXPECT_NEAR(engine::playing_line, line + 5, 1);
}

TEST_F(ForeignBanks, LeavingReopensTheSelectorAndKeepsThePlace) {
    // Places 301 to 303 are in use. Down goes to 302, which is the row found again after Esc.
    open("a.bnk", bnk(std::string(300, '-') + "123").bytes);
    run("tap Down Esc");
    EXPECT_TRUE(run.shows(kSelector));
    EXPECT_TRUE(engine::song_untouched);
    run("tap Enter\n wait 600\n tap Enter");
    EXPECT_EQ(description(1), "N302");
}

TEST_F(ForeignBanks, ALongBankEndsAtTheLimitOrAtEsc) {
    open("a.bnk", bnk(std::string(5000, '1')).bytes);
    EXPECT_TRUE(run.shows("[4096][4096/5000]"));
    // With Esc held down while the bank is read, the list ends after 64 entries instead of 4096.
    run("tap Esc\n down Enter Esc\n wait 20\n up Enter Esc\n wait 600");
    EXPECT_TRUE(run.shows("[64][64/5000]")) << run.screen();
}

TEST_F(ForeignBanks, FibAndIbkEntriesAreListedAndTaken) {
    open("a.fib", fib().bytes);
    EXPECT_TRUE(run.shows("BELL      Tubular bell                  2121 003F F0F0 0F0F 0000 00"));
    run("tap Down Enter");
    EXPECT_EQ(songdata.instruments[1], organ(2));
    // The second entry has no long name, so its description comes from the file name, horn.fin.
    EXPECT_EQ(description(1), "HORN");

    // Four bytes of header, 128 records of 16 bytes, then from 2052 the names of 9 bytes: 3204 in
    // all. Only the first and the last record are filled, so one Down goes from 1 to 128.
    const File ibk = File(3204).text(0, "IBK\x1A").put(4, registers_of(organ(1)));
    open("a.ibk", File(ibk).put(4 + 127 * 16, registers_of(organ(5))).text(2052 + 127 * 9, "LAST").bytes);
    run("tap Down");
    EXPECT_TRUE(run.shows("LAST         2125 003F F0F0 0F0F 0000 00"));
    EXPECT_TRUE(run.shows("[2/128]"));
    run("tap Enter");
    EXPECT_EQ(songdata.instruments[1], organ(5));
}

TEST_F(ForeignBanks, ABankWithNothingToOfferLeadsBackToTheSelector) {
    const struct {
        const char* name;
        File file;
        const char* message;
    } cases[] = {
        {"a.bnk", bnk("1").put(0, {2}), "UNKNOWN FiLE FORMAT VERSiON"},
        {"a.fib", fib().text(106, "FOB"), kCorrupted},
        {"a.bnk", bnk("--"), nullptr},
    };
    for (const auto& c : cases) {
        open(c.name, c.file.bytes);
        // Without a message the selector must come back by itself, with no dialog to close first.
        if (c.message) {
            EXPECT_TRUE(run.shows(c.message));
            run("tap Enter");
        }
        EXPECT_TRUE(run.shows(kSelector)) << run.screen();
        run("tap Esc");
    }
    EXPECT_TRUE(engine::song_untouched);
}

}  // namespace
}  // namespace browsers::test
