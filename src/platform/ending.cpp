#include "platform/ending.hpp"

#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <ctime>
#include <optional>
#include <utility>

#include "base/paths.hpp"
#include "platform/console.hpp"
#include "platform/files/under_way.hpp"
#include "platform/host.hpp"
#include "platform/interrupt.hpp"
#include "platform/stops.hpp"

namespace platform {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Enough for a program with nothing to write to see to its devices. A disk that hangs must not keep it alive.
constexpr unsigned kSecondsToEnd = 2;
// For writing out the largest song on a slow or busy machine, or after the program was stopped for a while as a
// desktop logged out, with room to spare.
constexpr unsigned kSecondsToEndWithWork = 20;

// What the end itself may take once the time is up, where a file or the console is on a disk that hangs.
constexpr int kSecondsToCleanUp = 1;
// What a step of a save, which holds the end off, may take beyond the time: as long as the work itself on a slow disk,
// but not for ever on one that hangs.
constexpr int kSecondsToFinishAStep = kSecondsToEndWithWork;

// As the X library ends a program whose display has gone.
constexpr int kLostDisplayCode = 1;
constexpr int kLostDisplay = -1;

EndHandler end_handler = nullptr;
bool (*has_work)() = nullptr;

// Kills the program where even the end hangs. Made beforehand, since only arming it is safe inside a signal handler.
std::optional<timer_t> last_resort;

// A line for the console, kept where a signal handler can write it from.
template <std::size_t kRoom>
struct Line {
    std::array<char, kRoom> text{};
    std::size_t size = 0;

    // Whole or not at all.
    void set(std::string_view words, int descriptor) {
        size = 0;
        if (words.empty() || words.size() + 2 > text.size()) return;
        // Over what Ctrl+C has left on the terminal's line.
        if (isatty(descriptor)) text[size++] = '\r';
        std::copy(words.begin(), words.end(), text.begin() + size);
        size += words.size();
        text[size++] = '\n';
    }

    // Safe inside a signal handler.
    void write_to(int descriptor) const { std::ignore = write(descriptor, text.data(), size); }
};

constexpr std::size_t kLongestSentence = 256;
Line<kLongestSentence> cut_short_sentence;
// Room for a path as long as the system takes.
Line<kLongestSentence + PATH_MAX> saved_line;

// The signal that asked for the end, or kLostDisplay; 0 while none has. Any thread may take a signal.
std::atomic<int> noted = 0;
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler sets it");
std::atomic<std::int64_t> noted_at = 0;  // in nanoseconds of the monotonic clock
static_assert(std::atomic<std::int64_t>::is_always_lock_free, "a signal handler sets it");

// As the last wait found it, and then the handler, until it is done.
std::atomic<bool> work_to_do = false;
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler reads it");

// While a file that holds the work is being saved, and then whether it has its final name.
std::atomic<bool> saving_the_work = false;
std::atomic<bool> work_saved = false;

// From the signal on, the longer time while there is work to do. Safe inside a signal handler.
void arm_the_end() {
    constexpr std::int64_t kSecond = 1'000'000'000;
    const std::int64_t limit = (work_to_do ? kSecondsToEndWithWork : kSecondsToEnd) * kSecond;
    const std::int64_t now = stops::monotonic_ns();
    // Where the thread that took the signal has yet to say when, it was a moment ago.
    const std::int64_t signalled = noted_at != 0 ? noted_at.load() : now;
    const std::int64_t left = signalled + limit - now;
    // Never 0, which would take the alarm back.
    const auto seconds = static_cast<unsigned>(std::max<std::int64_t>((left + kSecond - 1) / kSecond, 1));
    alarm(seconds);
    if (last_resort) {
        const itimerspec then{.it_value = {.tv_sec = static_cast<time_t>(seconds) + kSecondsToFinishAStep}};
        timer_settime(*last_resort, 0, &then, nullptr);
    }
}

void handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

// Whether the program was started with the signal ignored, as under nohup, or in the background of a script.
bool is_ignored(int signal) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler == SIG_IGN;
}

sigset_t only(int signal) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    return set;
}

// Safe inside a signal handler, that signal's own included.
[[noreturn]] void end_by(int signal) {
    handle(signal, SIG_DFL);
    const sigset_t only_that = only(signal);
    pthread_sigmask(SIG_UNBLOCK, &only_that, nullptr);
    raise(signal);
    _exit(kFirstSignalCode + signal);
}

// Safe inside a signal handler.
[[noreturn]] void end_now() {
    host().stop_devices();
    const int signal = noted;
    if (signal == kLostDisplay) _exit(kLostDisplayCode);
    end_by(signal);
}

bool note(int reason) {
    int none = 0;
    if (!noted.compare_exchange_strong(none, reason)) return false;
    noted_at = stops::monotonic_ns();
    arm_the_end();
    return true;
}

void on_end_signal(int signal) { note(signal); }

// Safe inside a signal handler: the time is up.
[[noreturn]] void cut_short() {
    if (last_resort) {
        const itimerspec in_a_while{.it_value = {.tv_sec = kSecondsToCleanUp}};
        timer_settime(*last_resort, 0, &in_a_while, nullptr);
    }
    // The terminal first, so that the sentence has a line of its own.
    host().stop_devices();
    if (files::settle_save_under_way() == files::Settled::named) note_file_saved();
    if (work_to_do) {
        cut_short_sentence.write_to(STDERR_FILENO);
    } else if (work_saved) {
        saved_line.write_to(STDOUT_FILENO);
    }
    end_now();
}

// An alarm that no end asked for is another's, such as the one that limits a crash report: it ends the program as it
// always would.
void on_alarm(int) {
    if (noted == 0) end_by(SIGALRM);
    if (const auto saver = files::thread_to_end_on()) {
        // Held there while the save takes a step.
        pthread_kill(*saver, SIGALRM);
        return;
    }
    cut_short();
}

[[noreturn]] void end_from_outside() {
    host().stop_devices();
    // The console may be a pipe that nobody reads any more; the end is to come by the signal that asked for it.
    handle(SIGPIPE, SIG_IGN);
    if (const EndHandler handler = std::exchange(end_handler, nullptr)) {
        const InterruptsOff for_good;
        if (has_work && has_work()) {
            work_to_do = true;
            arm_the_end();
        }
        handler();
        work_to_do = false;
    }
    end_now();
}

}  // namespace

void set_end_handler(EndHandler handler) {
    const bool was_set = std::exchange(end_handler, handler) != nullptr;
    if (was_set == (handler != nullptr)) return;
    if (handler) {
        sigevent fatal{};
        fatal.sigev_notify = SIGEV_SIGNAL;
        fatal.sigev_signo = SIGKILL;
        if (timer_t timer{}; timer_create(CLOCK_MONOTONIC, &fatal, &timer) == 0) last_resort = timer;
        handle(SIGALRM, on_alarm);
        for (const int signal : kEndSignals) {
            if (!is_ignored(signal)) handle(signal, on_end_signal);
        }
        return;
    }
    for (const int signal : kEndSignals) {
        if (!is_ignored(signal)) handle(signal, SIG_DFL);
    }
    if (noted != 0) end_now();
    handle(SIGALRM, SIG_DFL);
    if (last_resort) timer_delete(*std::exchange(last_resort, std::nullopt));
}

void set_end_work(bool (*work)(), std::string_view cut_short) {
    has_work = work;
    work_to_do = has_work && has_work();
    cut_short_sentence.set(cut_short, STDERR_FILENO);
}

void end_work_done() { work_to_do = false; }

SavingTheWork::SavingTheWork(std::string_view saved) : saved_(base::printable_host_text(saved)) {
    saved_line.set(saved_, STDOUT_FILENO);
    saving_the_work = true;
}

SavingTheWork::~SavingTheWork() {
    saving_the_work = false;
    work_saved = false;
}

void SavingTheWork::say_saved() {
    const EndHeldOff held;
    work_to_do = false;
    if (!saved_.empty()) console_write_host_line(saved_);
    saving_the_work = false;
    work_saved = false;
}

void note_file_saved() {
    if (!saving_the_work) return;
    work_to_do = false;
    work_saved = true;
}

bool handles_its_end() { return end_handler != nullptr; }

EndHeldOff::EndHeldOff() {
    const sigset_t time_up = only(SIGALRM);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &time_up, &before);
    was_held_ = sigismember(&before, SIGALRM) == 1;
}

EndHeldOff::~EndHeldOff() {
    const sigset_t time_up = only(SIGALRM);
    if (!was_held_) pthread_sigmask(SIG_UNBLOCK, &time_up, nullptr);
}

void answer_end_request() {
    if (interrupts_off) return;
    if (noted != 0) end_from_outside();
    if (has_work) work_to_do = has_work();
}

void note_lost_display() {
    handle(SIGALRM, on_alarm);
    note(kLostDisplay);
}

void end_for_lost_display() {
    note_lost_display();
    end_from_outside();
}

}  // namespace platform
