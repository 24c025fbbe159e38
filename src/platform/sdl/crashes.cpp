#include "platform/sdl/crashes.hpp"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <exception>
#include <utility>

#include "platform/console.hpp"
#include "platform/host.hpp"

namespace platform::sdl {
namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The report is made in a broken process, and may hang on a lock that the crashed code held.
constexpr unsigned kSecondsForTheReport = 2;

void (*stop)() = nullptr;

// The stack itself may be what overflowed.
alignas(16) char signal_stack[256 * 1024];

[[noreturn]] void crash(const Crash& what) {
    alarm(kSecondsForTheReport);
    stop();
    report_crash(what);
    _exit(what.code);
}

std::uintptr_t failed_instruction([[maybe_unused]] const ucontext_t& context) {
#if defined(__x86_64__)
    return context.uc_mcontext.gregs[REG_RIP];
#elif defined(__aarch64__)
    return context.uc_mcontext.pc;
#else
    return 0;
#endif
}

void on_signal(int signal, siginfo_t*, void* context) {
    crash({.code = kFirstSignalCode + signal, .address = failed_instruction(*static_cast<ucontext_t*>(context))});
}

// Reached before the stack is unwound, so the trace steps are still those of the throw.
void on_terminate() {
    try {
        if (const auto exception = std::current_exception()) std::rethrow_exception(exception);
    } catch (const std::exception& exception) {
        // Its words may be the host's, such as the path of a library that could not be loaded.
        try {
            report_problem(exception.what());
        } catch (...) {  // not even the memory for that: the crash report must come all the same
        }
    } catch (...) {
    }
    crash({.code = kUncaughtExceptionCode});
}

}  // namespace

void catch_crashes(void (*stop_devices)()) {
    stop = stop_devices;
    std::set_terminate(on_terminate);

    const stack_t stack{.ss_sp = signal_stack, .ss_size = sizeof signal_stack};
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = on_signal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    for (const int signal : kFatalSignals) sigaction(signal, &action, nullptr);
}

void catch_crashes_on_this_thread() {
    static thread_local bool caught = false;
    if (std::exchange(caught, true)) return;
    sigset_t fatal;
    sigemptyset(&fatal);
    for (const int signal : kFatalSignals) sigaddset(&fatal, signal);
    pthread_sigmask(SIG_UNBLOCK, &fatal, nullptr);
}

}  // namespace platform::sdl
