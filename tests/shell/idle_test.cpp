/*
 * Counts how often the window is refreshed, and how often its picture changes, over stretches of
 * two seconds. A hook does the counting while the scripted tracker runs, and the tests compare an
 * early stretch with a later one.
 */
#include "engine/idle.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/scope.hpp"
#include "drive/tracker.hpp"
#include "platform/display.hpp"

namespace shell {
namespace {

struct Activity {
    int refreshes = 0;
    int new_pictures = 0;
};

Activity watch_for_two_seconds(drive::Tracker& tracker) {
    Activity seen;
    std::vector<std::uint8_t> picture;
    const base::ScopedValue hook(engine::window_refresh_hook);
    // The lambda refers to locals of this function, so the hook must not keep it after the return.
    engine::window_refresh_hook = [&] {
        ++seen.refreshes;
        const auto pixels = platform::pixels();
        // The stored picture starts empty, so the first refresh that has pixels counts as a new
        // picture.
        if (std::equal(pixels.begin(), pixels.end(), picture.begin(), picture.end())) return;
        picture.assign(pixels.begin(), pixels.end());
        ++seen.new_pictures;
    };
    tracker("wait 2000");
    return seen;
}

TEST(Idle, AStillScreenIsRefreshedOnlyForItsCursorWhichBlinksAsBefore) {
    drive::Tracker tracker;
    const Activity awake = watch_for_two_seconds(tracker);
    tracker("wait 2000");
    const Activity dozing = watch_for_two_seconds(tracker);
    EXPECT_LT(dozing.refreshes, awake.refreshes / 2);
    EXPECT_GT(awake.new_pictures, 10);
    EXPECT_NEAR(dozing.new_pictures, awake.new_pictures, 2);

    // One key must bring back the waking rate.
    tracker("tap Down");
    EXPECT_TRUE(tracker.shows("LN:001"));
    EXPECT_NEAR(watch_for_two_seconds(tracker).refreshes, awake.refreshes, 2);
}

TEST(Idle, ABlinkingMarkKeepsItsPace) {
    drive::Tracker tracker;
    drive::compose_tune();
    tracker("tap F5 F6");
    const Activity at_first = watch_for_two_seconds(tracker);
    tracker("wait 5000");
    EXPECT_NEAR(watch_for_two_seconds(tracker).refreshes, at_first.refreshes, 2);
}

}  // namespace
}  // namespace shell
