#include "platform/ending.hpp"

#include <gmock/gmock.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <thread>

#include "drive/temp_directory.hpp"
#include "platform/files.hpp"
#include "platform/headless/headless.hpp"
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

constexpr std::string_view kLostWork = "The work was lost.";

// How long after the signal a handler that never ends is cut short, and that it is, by the signal.
std::chrono::milliseconds time_to_cut_short(bool (*has_work)(), const std::string& said) {
    using Clock = std::chrono::steady_clock;
    // The time is taken from the signal on: a busy machine may be slow to start the program that gets it.
    void* shared = mmap(nullptr, sizeof(Clock::time_point), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return {};
    auto& signalled = *new (shared) Clock::time_point(Clock::now());
    EXPECT_EXIT(
        {
            set_end_work(has_work, kLostWork);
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
        KilledBySignal(SIGTERM), said);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - signalled);
    munmap(shared, sizeof(Clock::time_point));
    return took;
}

TEST(Ending, AHandlerThatTakesTooLongIsCutShortAndASecondSignalDoesNotHurryIt) {
    const auto took = time_to_cut_short([] { return false; }, "^still writing\n$");
    EXPECT_GE(took, std::chrono::milliseconds(1900));
    EXPECT_LT(took, std::chrono::milliseconds(3000));
}

TEST(Ending, AHandlerWithWorkIsGivenTwentySecondsAndThenSaidToBeCutShort) {
    const auto took = time_to_cut_short([] { return true; }, "^still writing\nThe work was lost.\n$");
    EXPECT_GE(took, std::chrono::milliseconds(19'900));
    EXPECT_LT(took, std::chrono::milliseconds(21'000));
}

// Whether a file in the directory is open and no longer empty, whether it has a name yet or not.
bool being_written_in(const std::string& directory) {
    std::error_code unreadable;
    for (const auto& open : std::filesystem::directory_iterator("/proc/self/fd", unreadable)) {
        std::error_code gone;
        const auto file = std::filesystem::read_symlink(open.path(), gone).string();
        struct stat status {};
        if (!gone && file.starts_with(directory) && stat(open.path().c_str(), &status) == 0 && status.st_size > 0) {
            return true;
        }
    }
    return false;
}

// A copy that an end cuts short, and that would otherwise stay behind until the next save there.
TEST(Ending, ASaveThatIsCutShortLeavesNoTemporaryFile) {
    const drive::TempDirectory directory;
    // Long enough in the writing to be caught at it, and short enough that the end, which can remove the file only
    // once the write under way lets go of it, does so within the moment that it has even on a busy machine.
    constexpr std::size_t kLarge = 32 << 20;
    EXPECT_EXIT(
        {
            set_end_work([] { return true; }, kLostWork);
            set_end_handler([] {});
            raise(SIGTERM);
            // Pages of nothing cost no memory.
            void* const nothing = mmap(nullptr, kLarge, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            std::thread writer([&] {
                std::ignore = save_new_file("copy.q9m", {static_cast<std::uint8_t*>(nothing), kLarge});
            });
            while (!being_written_in(directory.path())) std::this_thread::yield();
            raise(SIGALRM);  // the time is up
            writer.join();
        },
        KilledBySignal(SIGTERM), "^The work was lost.\n$");
    EXPECT_THAT(directory.names(), testing::IsEmpty());
}

// As a desktop may stop a program that it ends while it logs out: before the next wait, which would have seen the work.
bool work_came = false;
TEST(Ending, AProgramStoppedJustAfterTheSignalStillHasTheLongerTime) {
    EXPECT_EXIT(
        {
            set_end_work([] { return work_came; }, kLostWork);
            set_end_handler([] { say("rescued\n"); });
            work_came = true;
            delay(1);  // a wait learns of it
            raise(SIGTERM);
            std::this_thread::sleep_for(std::chrono::seconds(3));
            delay(1);
        },
        KilledBySignal(SIGTERM), "^rescued\n$");
}

TEST(Ending, WorkThatIsSafeIsNotSaidToBeLost) {
    const drive::TempDirectory directory;
    EXPECT_EXIT(
        {
            set_end_work([] { return true; }, kLostWork);
            set_end_handler([] {
                if (save_new_file("copy.q9m", std::vector<std::uint8_t>(10, 1)) != NewFileResult::saved) return;
                end_work_done();
                raise(SIGALRM);  // the time is up
            });
            raise(SIGTERM);
            delay(1);
        },
        KilledBySignal(SIGTERM), "^$");
    EXPECT_THAT(directory.names(), testing::ElementsAre("copy.q9m"));
}

// The headless machine, but for devices that hang once told to stop, as a sound card or a terminal on a hung line may,
// and for what happens as the processor is taken back after a wait for the disk.
class HangingDevices final : public Host {
public:
    static inline bool hang = false;
    static inline void (*on_acquire)() = nullptr;

    void acquire_processor() override {
        if (on_acquire) on_acquire();
    }

    Samples now() override { return headless().now(); }
    void sleep_until(Samples time) override { headless().sleep_until(time); }
    FreeMemory free_memory() override { return headless().free_memory(); }
    std::uint32_t random_seed() override { return headless().random_seed(); }
    std::string sound_failure() override { return headless().sound_failure(); }
    std::optional<Size> desktop_size() override { return headless().desktop_size(); }
    bool mouse_present() override { return headless().mouse_present(); }
    std::optional<int> terminal_columns() override { return headless().terminal_columns(); }
    void write_output(std::string_view bytes) override { headless().write_output(bytes); }
    void write_error(std::string_view bytes) override { headless().write_error(bytes); }
    void stop_devices() override {
        while (hang) pause();
    }

private:
    static Host& headless() { return headless::back_end(); }
};

TEST(Ending, AnEndThatHangsAfterTheTimeIsUpIsKilledASecondLater) {
    EXPECT_EXIT(
        {
            static HangingDevices devices;
            plug_in(&devices);
            set_end_handler([] {
                HangingDevices::hang = true;
                for (;;) pause();
            });
            raise(SIGTERM);
            delay(1);
        },
        KilledBySignal(SIGKILL), "");
}

// Where a save that holds the work is cut short once its file has its name, the work is not lost, and is said to be
// where it went.
TEST(Ending, ACopyThatIsCutShortOnceItHasItsNameIsNamed) {
    const drive::TempDirectory directory;
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);  // where the line goes
            static HangingDevices devices;
            plug_in(&devices);
            HangingDevices::on_acquire = [] {
                if (!std::filesystem::exists("copy.q9m")) return;
                raise(SIGTERM);
                raise(SIGALRM);  // the time is up
            };
            set_end_work([] { return true; }, kLostWork);
            set_end_handler([] {});
            const SavingTheWork saving("Saved to copy.q9m");
            std::ignore = save_new_file("copy.q9m", std::vector<std::uint8_t>(10, 1));
            say("not cut short\n");
        },
        KilledBySignal(SIGTERM), "^Saved to copy.q9m\n$");
    EXPECT_THAT(directory.names(), testing::ElementsAre("copy.q9m"));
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
