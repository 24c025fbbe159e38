#include "platform/stops.hpp"

#include <signal.h>
#include <time.h>

#include <atomic>
#include <cerrno>
#include <limits>

namespace platform::stops {
namespace {

// A gap that a stop made ends once the server has been given sound again, a round trip after the continue. On a busy
// machine the program, catching up, may gap again a few milliseconds later. A gap that ends later than this came
// while the program ran.
constexpr std::int64_t kLongestRecoveryNs = 1'000'000'000;

// The two clocks are read one after the other, and a thread may be held up between the reads; no suspend is so short.
constexpr std::int64_t kShortestSleepNs = 100'000'000;

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::min();

using Handler = void (*)(int);
using InfoHandler = void (*)(int, siginfo_t*, void*);

// What the handler reads and writes; any thread may take the signal.
std::atomic<std::int64_t> continued_at = kNever;
std::atomic<Handler> earlier_handler = nullptr;
std::atomic<InfoHandler> earlier_info_handler = nullptr;
// When a gap was last found to span a sleep of the machine.
std::atomic<std::int64_t> woke_at = kNever;
static_assert(std::atomic<std::int64_t>::is_always_lock_free && std::atomic<Handler>::is_always_lock_free &&
                  std::atomic<InfoHandler>::is_always_lock_free,
              "a signal handler uses them");

std::int64_t ns_on(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

// The continue itself comes from the kernel, whatever a handler does. The earlier handler runs with this one's flags
// and mask, which none of ours minds.
void on_continue(int signal, siginfo_t* info, void* context) {
    const int saved_errno = errno;
    continued_at = ns_on(CLOCK_MONOTONIC);
    errno = saved_errno;
    if (const InfoHandler handler = earlier_info_handler) {
        handler(signal, info, context);
    } else if (const Handler handler = earlier_handler) {
        handler(signal);
    }
}

bool is_ours(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) && action.sa_sigaction == on_continue;
}

// A continue whose handler has yet to run on the thread that the kernel chose for it, while this one, which blocks the
// signal, already runs again. A thread that lets it in may take it first, and then runs the handler before anything
// else.
bool continue_is_pending() {
    sigset_t pending;
    return sigpending(&pending) == 0 && sigismember(&pending, SIGCONT) == 1;
}

}  // namespace

void watch() {
    struct sigaction action {};
    sigaction(SIGCONT, nullptr, &action);
    if (is_ours(action)) return;
    // Neither the default nor ignoring it does anything beyond the continue.
    const bool is_a_handler = action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
    earlier_info_handler = is_a_handler && (action.sa_flags & SA_SIGINFO) ? action.sa_sigaction : nullptr;
    earlier_handler = is_a_handler && !(action.sa_flags & SA_SIGINFO) ? action.sa_handler : nullptr;

    action = {};
    action.sa_sigaction = on_continue;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGCONT, &action, nullptr);
}

// The time that the machine has slept, CLOCK_BOOTTIME less CLOCK_MONOTONIC, grows only while it is suspended. A
// machine or a program frozen in another way leaves no trace here, and its gaps count as the processor's: a virtual
// machine paused by its host, or a program frozen with its control group, as container tools and session managers
// freeze them.
Moment now() {
    const std::int64_t awake = ns_on(CLOCK_MONOTONIC);
    const std::int64_t since_boot = ns_on(CLOCK_BOOTTIME);
    return {.awake_ns = awake, .asleep_ns = since_boot - awake};
}

// When the machine woke is not known, only that it slept: a busy gap later in the same stretch of sound as a suspend
// that made none is not counted either. Nor is one that ends a moment after a continue that stopped nothing, or after
// the first gap that a sleep was seen in, as the server opens its device again. In the few instructions between the
// kernel's taking a continue off the pending signals and its handler's note of the time, the continue is missed.
bool held_up_since(Moment since) {
    const Moment at = now();
    if (at.asleep_ns - since.asleep_ns > kShortestSleepNs) woke_at = at.awake_ns;
    const auto a_moment_after = [&](std::int64_t event) {
        return event != kNever && at.awake_ns - event < kLongestRecoveryNs;
    };
    return a_moment_after(continued_at) || a_moment_after(woke_at) || continue_is_pending();
}

std::int64_t monotonic_ns() { return ns_on(CLOCK_MONOTONIC); }

}  // namespace platform::stops
