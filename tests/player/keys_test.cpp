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
        run("wait " + std::to_string(orders * 20 + 30));
        EXPECT_LT(overall_volume, 63) << orders;
    }
}

TEST_F(Player, RepeatsASongUntilAKeyIsPressed) {
    files.write("a.q9m", module_of(tune()));
    Run run{player::run, {"a.q9m"}};
    EXPECT_FALSE(run.wait_for_exit(6000));
}

}  // namespace
}  // namespace player::test
