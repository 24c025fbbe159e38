// The status texts, the picture mode and the crash report.
#include <algorithm>
#include <stdexcept>

#include "base/strings.hpp"
#include "engine/clock.hpp"
#include "engine/current_song.hpp"
#include "engine/sequencer.hpp"
#include "platform/machine.hpp"
#include "player/artwork.hpp"
#include "player/fixture.hpp"
#include "player/picture_screen.hpp"
#include "player/status.hpp"

namespace player::test {
namespace {

using namespace engine;

int pixel(int x, int y) { return platform::pixels()[y * kPictureSize.width + x]; }

TEST(Status, TellsThePositionWithinThePlayLength) {
    install_song(*tune(10, 64));
    play_length = measure_play_length();
    // Two entries of 64 lines and 31 lines more make 159 of 640, about a quarter: 25% in the text,
    // and nine and a half of the 38 cells in the bar. The time is cut off after the tenths, so 37
    // hundredths show as .3.
    playing_order = 2, playing_pattern = 3, playing_line = 31;
    song_seconds = 65, song_centiseconds = 37;
    EXPECT_EQ(status_str(), "Order 002/009, pattern 003, row 031 [025%] [01:05.3] ");
    EXPECT_EQ(progress_bar(), std::string(9, 4) + '\2' + std::string(28, 0));

    // With entry 0 jumping to entry 2, the song is 8 entries or 512 lines long and starts at entry
    // 2: 31 / 512 is 6%.
    songdata.pattern_order[0] = kOrderJump + 2;
    play_length = measure_play_length();
    EXPECT_THAT(status_str(), HasSubstr("002/009, pattern 003, row 031 [006%]"));

    // An entry past the end must fill the bar without making it longer.
    playing_order = 20;
    EXPECT_EQ(progress_bar(), std::string(38, 4));
}

TEST_F(Player, ShowsANoteOnItsBarAndLeavesErrorsOnTheConsole) {
    files.write("a.q9m", module_of(tune(2, 64)));
    Run run{player::run, {"missing", "a.q9m", "a.q9m", "*.q9m", "/gfx"}};
    constexpr int kBar13 = 154, kBar12 = 142;
    run("wait 200");
    EXPECT_EQ(platform::palette(), backdrop().palette);
    EXPECT_EQ(pixel(kBar13, 99), 251);
    EXPECT_EQ(pixel(kBar12, 139), 150);
    // The pattern lasts 7.68 seconds, so the note is not struck again before this check, and the
    // backdrop has to show where its bar stood.
    run("wait 1500");
    EXPECT_EQ(pixel(kBar13, 99), backdrop().pixels[99 * kPictureSize.width + kBar13]);
    EXPECT_EQ(pixel(30, 158), 251) << "the progress bar";

    run.close_window();
    EXPECT_TRUE(run.wait_for_exit(1200));
    EXPECT_TRUE(platform::pixels().empty());
    EXPECT_EQ(run.console(), "ERROR(2) - No such file \"missing\"\n\n");
}

TEST_F(Player, KeepsItsHeaderInPlaceInATerminal) {
    files.write("a.q9m", module_of(tune()));
    // In a narrow terminal the key help wraps onto a second row, which stays too.
    for (const auto& [columns, region_sequence] : {std::pair{80, "\0337\033[11r\0338"}, {40, "\0337\033[12r\0338"}}) {
        Run run{player::run, {"a.q9m"}, {.terminal_columns = columns}};
        run("wait 500\n tap Enter\n wait 1500");
        ASSERT_TRUE(run.ended());

        const std::string& output = run.console_bytes();
        // The search begins at the last clearing of the screen. ESC 7 and ESC 8 save and restore
        // the cursor around ESC [ n r, which lets only the rows from n down scroll: 11 after ten
        // header lines, 12 where wrapping takes one more row without adding a newline.
        const std::size_t screen = output.rfind("\033[2J");
        const std::size_t region = output.find("\0337\033[", screen);
        ASSERT_NE(screen, output.npos);
        ASSERT_NE(region, output.npos);
        const auto header_lines = std::count(output.begin() + screen, output.begin() + region, '\n');
        EXPECT_EQ(header_lines, 10) << "the banner and the key help";
        EXPECT_THAT(output.substr(region), testing::StartsWith(region_sequence)) << columns << " columns";
        EXPECT_LT(region, output.find("Playing"));
        // Once the song is over, the whole screen has to scroll again.
        EXPECT_THAT(output.substr(output.find("[stopped]")), HasSubstr("\0337\033[r\0338"));
    }
}

TEST_F(Player, ShowsTheNameAsItIsOverThePicture) {
    files.write("My~Song.q9m", module_of(tune()));
    Run run{player::run, {"My~Song.q9m", "/gfx"}};
    run("wait 500");
    // A copy, because the next call draws into the live pixels. Drawing the name again changes
    // nothing only if it already stood there, letter for letter.
    const std::vector<std::uint8_t> shown(platform::pixels().begin(), platform::pixels().end());
    wtext({8, 172}, base::PadStrRight("My~Song.q9m", kProgressCells), 255);
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), platform::pixels().begin()));
}

TEST(Picture, CutsTextOffAtItsEdges) {
    toggle_picture_mode();
    // A cell is 8 pixels wide. At 316 four columns fit, which in five rows make the 20 pixels
    // counted below, with none carried over to the left edge. At -4 only the right half shows, up
    // to column 3, and nothing of it may turn up at the end of the row above.
    wtext({316, 100}, "\4\4\4", 1);
    wtext({-4, 197}, "\4", 1);
    wtext({100, -3}, "\4", 1);
    EXPECT_EQ(pixel(319, 102), 1);
    EXPECT_EQ(std::count(&platform::pixels()[96 * 320], &platform::pixels()[110 * 320], 1), 4 * 5);
    EXPECT_EQ(pixel(3, 199), 1);
    EXPECT_NE(pixel(319, 198), 1);
}

TEST(Picture, TheShadowOfTheProgressBarIsUnbroken) {
    toggle_picture_mode();
    wtext({8, 100}, "\4\4", 1);
    // The two cells cover columns 8 to 23, so a gap where they join, at 16, would be found here.
    for (int x = 9; x < 24; ++x) EXPECT_EQ(pixel(x, 106), 0) << x;
}

TEST_F(Player, ReportsACrash) {
    files.write("a.q9m", module_of(tune()));
    Run run{player::run, {"a.q9m"}};
    // This takes the place of the running player's own timer interrupt, so the exception is thrown
    // in the middle of playing.
    platform::set_timer_interrupt([] { throw std::runtime_error("broken"); });
    run("wait 100");
    EXPECT_EQ(run.exit_code(), platform::kUncaughtExceptionCode);
    EXPECT_THAT(run.console(), testing::ContainsRegex("█ ABNORMAL PROGRAM TERMiNATiON █\n.*\nPROGRAM VERSION: .*\n"
                                                      "ERROR #70 at 00000000\nDEBUG INFO -> Q9SCRIO:"));
}

}  // namespace
}  // namespace player::test
