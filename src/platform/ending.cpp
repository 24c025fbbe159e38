#include "platform/ending.hpp"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <utility>

#include "platform/host.hpp"
#include "platform/interrupt.hpp"

namespace platform {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// For writing out a whole song, with room to spare; a disk that hangs must not keep the program alive.
constexpr unsigned kSecondsToEnd = 2;

// As the X library ends a program whose display has gone.
constexpr int kLostDisplayCode = 1;
constexpr int kLostDisplay = -1;

EndHandler end_handler = nullptr;

// The signal that asked for the end, or kLostDisplay; 0 while none has. Any thread may take a signal.
std::atomic<int> noted = 0;
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler sets it");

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

// Safe inside a signal handler.
[[noreturn]] void end_now() {
    host().stop_devices();
    const int signal = noted;
    if (signal == kLostDisplay) _exit(kLostDisplayCode);
    handle(signal, SIG_DFL);
    sigset_t only_that;
    sigemptyset(&only_that);
    sigaddset(&only_that, signal);
    pthread_sigmask(SIG_UNBLOCK, &only_that, nullptr);
    raise(signal);
    _exit(kFirstSignalCode + signal);
}

void on_end_signal(int signal) {
    int none = 0;
    if (noted.compare_exchange_strong(none, signal)) alarm(kSecondsToEnd);
}

void on_alarm(int) { end_now(); }

[[noreturn]] void end_from_outside() {
    host().stop_devices();
    // The console may be a pipe that nobody reads any more; the end is to come by the signal that asked for it.
    handle(SIGPIPE, SIG_IGN);
    if (const EndHandler handler = std::exchange(end_handler, nullptr)) {
        const InterruptsOff for_good;
        handler();
    }
    end_now();
}

}  // namespace

void set_end_handler(EndHandler handler) {
    const bool was_set = std::exchange(end_handler, handler) != nullptr;
    if (was_set == (handler != nullptr)) return;
    if (handler) {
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
}

bool handles_its_end() { return end_handler != nullptr; }

void answer_end_request() {
    if (noted != 0 && !interrupts_off) end_from_outside();
}

void end_for_lost_display() {
    handle(SIGALRM, on_alarm);
    int none = 0;
    if (noted.compare_exchange_strong(none, kLostDisplay)) alarm(kSecondsToEnd);
    end_from_outside();
}

}  // namespace platform
