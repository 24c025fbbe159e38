// The four keys, and the jukebox's end of a song.
#include "engine/clock.hpp"
#include "engine/sequencer.hpp"
#include "engine/volume.hpp"
#include "player/fixture.hpp"

namespace player::test {
namespace {

using namespace engine;

TEST_F(Player, SpaceDucksAndThenRunsFastUntilItIsReleased) {
    files.write("a.q9m", module_of(tune(100, 64)));
    Run run{player::run, {"a.q9m"}};
    run("down Space\n wait 500");
    EXPECT_LT(overall_volume, 63);
    EXPECT_FALSE(fast_forward);

    run("wait 2000");
    EXPECT_EQ(overall_volume, 32);
    // A pattern of 64 lines lasts 64 * 120 ms = 7.68 seconds, so entry 4 lies more than 30 seconds
    // into the song: after 2.5 seconds only a fast run can have reached it.
    EXPECT_GE(playing_order, 4);
    EXPECT_THAT(run.console(), HasSubstr("] ►►"));

    run("up Space\n wait 1500");
    EXPECT_EQ(overall_volume, 63);
    EXPECT_FALSE(fast_forward);
}

TEST_F(Player, FastForwardOutlivesNeitherItsKeyNorItsSong) {
    files.write("a.q9m", module_of(tune(100, 64)));
    Run run{player::run, {"a.q9m", "a.q9m"}};
    run("tap Space A\n wait 3000");
    EXPECT_FALSE(fast_forward);

    // Space is still down when Enter moves on, so the second song has to start at full volume and
    // at its normal pace without a release of the key.
    run("down Space\n wait 2000\n tap Enter\n wait 2500");
    EXPECT_THAT(run.console(), HasSubstr("[stopped]"));
    EXPECT_EQ(playing_order, 0);
    EXPECT_EQ(overall_volume, 63);
}

TEST_F(Player, TakesAKeyWhileTheVolumeComesBack) {
    files.write("a.q9m", module_of(tune()));
    Run run{player::run, {"a.q9m"}};
    run("down Space\n wait 2000\n up Space\n tap Esc");
    EXPECT_TRUE(run.wait_for_exit(1000));
}

TEST_F(Player, BackspaceInTheLastOrderRestartsAndTheJukeboxEndsAfterOnePass) {
    // An entry lasts 16 * 120 = 1920 ms, so Backspace at 2500 ms falls into the second and last
    // one. A full pass from there takes 3840 ms: the player must still run after 500 + 3000 ms,
    // show the end of the song at 4000 ms and be gone within another second.
    files.write("a.q9m", module_of(tune(2, 16)));
    Run run{player::run, {"a.q9m", "/jukebox"}};
    run("wait 2500\n tap Backspace");
    run.forget_sound();
    run("wait 500");
    EXPECT_EQ(playing_order, 0);
    EXPECT_EQ(song_seconds, 0);
    EXPECT_GT(drive::peak(run.sound()), 4000);
    EXPECT_FALSE(run.wait_for_exit(3000));
    run("wait 500");
    EXPECT_THAT(run.console(), HasSubstr("] ◄►"));
    EXPECT_TRUE(run.wait_for_exit(1000));
}

TEST_F(Player, TheJukeboxNoticesALastOrderOfOneShortLine) {
    for (const int orders : {2, 3, 4, 5}) {
        const auto song = tune(orders, 1);
        song->data.speed = 1;
        files.write("a.q9m", module_of(song));
        Run run{player::run, {"a.q9m", "/jukebox"}};
        // The wait counts 20 ms for each entry of one line and 30 ms more, so 70 ms for two
        // entries and 130 ms for five. By then the volume must have begun to fall.
        run("wait " + std::to_string(orders * 20 + 30));
        EXPECT_LT(overall_volume, 63) << orders;
    }
}

// A song whose start is also its last order entry never changes entry, so only its coming back to the start ends it.
TEST_F(Player, TheJukeboxMovesOnWhenASongComesBackToItsStartFromItsLastEntry) {
    constexpr int kLineMilliseconds = 120;
    constexpr int kNever = 0;
    // The command goes into the second slot of a cell in pattern 0. Track 2 keeps it away from the
    // note, which is in track 1.
    const auto with = [](std::unique_ptr<Song> song, int line, int track, Command command) {
        song->patterns[0][track][line].commands[1] = command;
        return song;
    };
    const auto ordered = [](std::initializer_list<std::uint8_t> entries) {
        auto song = tune(0);
        std::copy(entries.begin(), entries.end(), song->data.pattern_order.begin());
        return song;
    };
    // An order entry of 0x81 jumps to entry 1. In {0x81, 0, 0x81} entry 1 is therefore both the
    // start and the last entry, while {0, 0, 0x81} returns to entry 1 and not to its start at
    // entry 0, so it has no end.
    const struct {
        const char* song_is;
        std::unique_ptr<Song> song;
        int lines_of_a_pass;
    } cases[] = {
        {"of one order entry", tune(1), 8},
        {"one entry that jumps back to itself", ordered({0x81, 0, 0x81}), 8},
        {"one entry that breaks off to its start", with(tune(1), 3, 2, {Effect::position_jump, 0}), 4},
        {"one entry that loops once within",
         with(with(tune(1), 0, 2, {Effect::extended, 0xC0}), 7, 2, {Effect::extended, 0xC1}), 16},
        {"two entries", tune(2), 16},
        {"looping back to a later entry", ordered({0, 0, 0x81}), kNever},
    };
    for (const auto& c : cases) {
        files.write("a.q9m", module_of(c.song));
        files.write("b.q9m", module_of(tune()));
        Run run{player::run, {"a.q9m", "b.q9m", "/jukebox"}};
        const auto next_song_started = [&] { return run.console().find("module \"b.q9m\"") != std::string::npos; };
        if (c.lines_of_a_pass == kNever) {
            run("wait 6000");
            EXPECT_FALSE(next_song_started()) << c.song_is;
            continue;
        }
        // Eight lines last 960 ms: at 760 ms the volume must still be full, and 1500 ms later the
        // next song must have started.
        run("wait " + std::to_string(c.lines_of_a_pass * kLineMilliseconds - 200));
        EXPECT_TRUE(overall_volume == 63 && !next_song_started()) << c.song_is << ": before the end of its first pass";
        run("wait 1500");
        EXPECT_TRUE(next_song_started()) << c.song_is;
    }
}

TEST_F(Player, RepeatsASongUntilAKeyIsPressed) {
    files.write("a.q9m", module_of(tune()));
    Run run{player::run, {"a.q9m"}};
    // A pass lasts 2 * 8 * 120 = 1920 ms, so three of them fit into this wait.
    EXPECT_FALSE(run.wait_for_exit(6000));
}

}  // namespace
}  // namespace player::test
