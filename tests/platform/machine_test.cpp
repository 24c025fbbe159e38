/*
 * Checks the timer and retrace against a clock counted in samples, and how a program's exit or
 * exception reaches its runner. `delay` and `WaitRetrace` move the clock on and run the installed
 * interrupt handler, which notes the time in `calls`. The expected totals count from an empty
 * `calls` and a clock at zero.
 */
#include "platform/machine.hpp"

#include <gmock/gmock.h>

#include <vector>

#include "drive/recorder.hpp"
#include "drive/run.hpp"
#include "platform/console.hpp"
#include "platform/keyboard.hpp"
#include "platform/program.hpp"

namespace platform {
namespace {

std::vector<Samples> calls;

void note_call() { calls.push_back(machine_time()); }

TEST(Machine, TimerNeitherDriftsNorJittersInTenMinutes) {
    constexpr std::int64_t kDivisor = kTimerClock / 1000;
    set_timer_divisor(kDivisor);
    set_timer_interrupt(note_call);
    delay(600'000);

    ASSERT_EQ(calls.size(), 600LL * kTimerClock / kDivisor);
    for (std::size_t i = 0; i < calls.size(); i += 997) {
        // Interrupt i falls after (i + 1) * kDivisor timer ticks. The tolerance around `exact +
        // 0.5` accepts the exact moment rounded up to a whole sample.
        const double exact = 1.0 * (i + 1) * kDivisor * kSampleRate / kTimerClock;
        ASSERT_NEAR(calls[i], exact + 0.5, 0.5001) << "interrupt " << i;
    }
}

// A song that changes its tempo on every line must not gain a fraction of a sample each time.
TEST(Machine, HandlerReprogramsTheTimerFromTheExactMoment) {
    set_timer_divisor(1000);
    set_timer_interrupt([] {
        note_call();
        // The first call makes the count odd and picks 3000, the second picks 1000, so two calls
        // take 4000 ticks. The final 1 is a short period that still fits in the remainder.
        set_timer_divisor(calls.size() % 2 ? 3000 : 1000);
    });
    delay(10'000);
    EXPECT_EQ(calls.size(), 2 * (10 * kTimerClock / 4000) + 1);
}

TEST(Machine, RetraceComesSeventyTimesASecond) {
    delay(3);
    // The 3 ms already spent are not added: the 700th retrace falls at exactly ten seconds.
    WaitRetrace(700);
    EXPECT_EQ(machine_time(), 10 * kSampleRate);
}

TEST(Machine, WaitInsideAHandlerDoesNothing) {
    set_timer_interrupt([] {
        delay(1000);
        note_call();
    });
    delay(1000);
    // Were the inner `delay` to wait, the handler would stretch the second and upset both figures.
    EXPECT_EQ(calls.size(), 18);
    EXPECT_EQ(machine_time(), kSampleRate);
}

TEST(Program, ExitUnwindsWithItsCodeAndNoReport) {
    set_crash_handler([](const Crash&) { console_write_line("crashed"); });
    drive::Run run{[] { exit_program(3); }};
    EXPECT_EQ(run.exit_code(), 3);
    EXPECT_EQ(run.console(), "");
}

TEST(Program, UncaughtExceptionGoesToTheCrashHandler) {
    set_crash_handler([](const Crash& crash) { console_write("crash " + std::to_string(crash.code)); });
    drive::Run run{[] {
        // Holds the throw back until the script taps a key.
        read_key();
        throw std::bad_alloc();
    }};
    run("tap A");
    EXPECT_EQ(run.exit_code(), kUncaughtExceptionCode);
    EXPECT_EQ(run.console(), "crash 70");
}

}  // namespace
}  // namespace platform
