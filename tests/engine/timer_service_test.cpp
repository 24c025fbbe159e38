/*
 * Runs handlers of different periods on the one simulated timer and counts their calls while
 * platform::delay moves time on.
 */
#include "engine/timer_service.hpp"

#include <gtest/gtest.h>

#include "platform/machine.hpp"

namespace engine {
namespace {

constexpr int kTenMilliseconds = 11'931;

int fast_calls = 0;
int slow_calls = 0;

void fast() { ++fast_calls; }
void slow() { ++slow_calls; }

TEST(TimerService, ShortestPeriodSetsThePaceAndTheOthersCarryTheirRemainder) {
    timer_install_handler(slow, kTenMilliseconds * 5 / 2);
    timer_install_handler(fast, kTenMilliseconds);
    platform::delay(15);
    EXPECT_EQ(fast_calls, 0) << "the count must pass the period, not reach it";

    platform::delay(10'000);
    EXPECT_EQ(fast_calls, 1000);
    // At a pace of 10 ms a period of 25 ms is met on time only on average: 10,000 / 25 = 400.
    // Dropping the remainder would stretch it to 30 ms.
    EXPECT_EQ(slow_calls, 400);
}

TEST(TimerService, HasEightSlotsAndStopsWithTheLast) {
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(timer_install_handler(fast, kTenMilliseconds));
    EXPECT_FALSE(timer_install_handler(slow, kTenMilliseconds));
    EXPECT_FALSE(timer_remove_handler(slow));

    for (int i = 0; i < 8; ++i) EXPECT_TRUE(timer_remove_handler(fast));
    platform::delay(100);
    EXPECT_EQ(fast_calls + slow_calls, 0);
}

void switch_to_fast() {
    timer_remove_handler(switch_to_fast);
    timer_install_handler(fast, kTenMilliseconds);
}

TEST(TimerService, HandlerMayChangeTheRateFromWithin) {
    timer_install_handler(switch_to_fast, 5 * kTenMilliseconds);
    // At a pace of 50 ms the count passes the period at 100 ms. The fast handler is then first
    // called at 120 ms and last at 1100, which makes 99.
    platform::delay(1105);
    EXPECT_EQ(fast_calls, 99);
}

}  // namespace
}  // namespace engine
