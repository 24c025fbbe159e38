// The demo song as the player plays it.
#include "player/fixture.hpp"

namespace player::test {
namespace {

TEST_F(Player, PlaysTheDemoLoudlyAndWithoutClipping) {
    Run run{player::run, {PROJECT_ROOT "/examples/demo.q9m", "/jukebox"}};
    EXPECT_FALSE(run.wait_for_exit(65'000));
    EXPECT_TRUE(run.wait_for_exit(5'000));
    EXPECT_THAT(drive::peak(run.sound()), testing::AllOf(testing::Gt(16'000), testing::Lt(30'000)));
}

}  // namespace
}  // namespace player::test
