#include "platform/ending.hpp"

#include <gmock/gmock.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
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
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EXIT(
        {
            set_end_handler([] {
                raise(SIGTERM);
                raise(SIGINT);
                say("still writing\n");
                for (;;) pause();
            });
            raise(SIGTERM);
            delay(1);
        },
        KilledBySignal(SIGTERM), "^still writing\n$");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(1900));
    EXPECT_LT(took, std::chrono::milliseconds(3000));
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
