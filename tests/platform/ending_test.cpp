#include "platform/ending.hpp"

#include <gmock/gmock.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <new>
#include <string_view>

#include "platform/host.hpp"
#include "platform/interrupt.hpp"
#include "platform/machine.hpp"

namespace platform {
namespace {

using testing::ExitedWithCode;
using testing::KilledBySignal;

// Straight to standard error, for the headless machine's console has no reader.
void say(std::string_view text) { std::ignore = write(STDERR_FILENO, text.data(), text.size()); }

void say_whether_interrupts_are_off() { say(interrupts_off ? "handled with the interrupts off\n" : "handled\n"); }

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

TEST(Ending, ASignalIsAnsweredByTheNextWaitAndThenEndsTheProgramAsItWould) {
    for (const int signal : kEndSignals) {
        EXPECT_EXIT(
            {
                set_end_handler(say_whether_interrupts_are_off);
                raise(signal);
                say("noted\n");
                delay(1);
                say("not ended\n");
            },
            KilledBySignal(signal), "^noted\nhandled with the interrupts off\n$")
            << strsignal(signal);
    }
}

TEST(Ending, WithoutAHandlerASignalEndsTheProgramAtOnce) {
    for (const int signal : kEndSignals) {
        EXPECT_EXIT(
            {
                set_end_handler(say_whether_interrupts_are_off);
                set_end_handler(nullptr);
                raise(signal);
                say("not ended\n");
            },
            KilledBySignal(signal), "^$")
            << strsignal(signal);
    }
    // A signal that came while there was a handler, and has not been answered, is answered as the handler goes.
    EXPECT_EXIT(
        {
            set_end_handler(say_whether_interrupts_are_off);
            raise(SIGINT);
            set_end_handler(nullptr);
            say("not ended\n");
        },
        KilledBySignal(SIGINT), "^$");
}

// As under nohup.
TEST(Ending, ASignalThatWasIgnoredAtTheStartStaysIgnored) {
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_IGN);
            set_end_handler(say_whether_interrupts_are_off);
            raise(SIGHUP);
            delay(1);
            say("not ended\n");
            std::exit(0);
        },
        ExitedWithCode(0), "^not ended\n$");
}

TEST(Ending, AHandlerThatTakesTooLongIsCutShortAndASecondSignalDoesNotHurryIt) {
    using Clock = std::chrono::steady_clock;
    // The time is taken from the signal on: a busy machine may be slow to start the program that gets it.
    void* shared = mmap(nullptr, sizeof(Clock::time_point), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto& signalled = *new (shared) Clock::time_point(Clock::now());
    EXPECT_EXIT(
        {
            set_end_handler([] {
                raise(SIGTERM);
                raise(SIGINT);
                say("still writing\n");
                for (;;) pause();
            });
            signalled = Clock::now();
            raise(SIGTERM);
            delay(1);
        },
        KilledBySignal(SIGTERM), "^still writing\n$");
    const auto took = Clock::now() - signalled;
    munmap(shared, sizeof(Clock::time_point));
    EXPECT_GE(took, std::chrono::milliseconds(1900));
    EXPECT_LT(took, std::chrono::milliseconds(3000));
}

// Such as the one that limits a crash report.
TEST(Ending, AnAlarmThatNoEndAskedForEndsTheProgramAsItWould) {
    EXPECT_EXIT(
        {
            set_end_handler(say_whether_interrupts_are_off);
            alarm(1);
            for (;;) pause();
        },
        KilledBySignal(SIGALRM), "^$");
}

TEST(Ending, ALostDisplayCallsTheHandlerAndEndsWithCode1) {
    EXPECT_EXIT(
        {
            set_end_handler(say_whether_interrupts_are_off);
            end_for_lost_display();
        },
        ExitedWithCode(1), "^handled with the interrupts off\n$");
}

}  // namespace
}  // namespace platform
