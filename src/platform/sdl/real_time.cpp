#include "platform/sdl/real_time.hpp"

#include <SDL.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <utility>

namespace platform::sdl {
namespace {

// Above every ordinary thread, which is all it takes to come before a busy desktop; below the sound server's own, which
// must mix what is rendered here.
constexpr int kPriority = 1;

// How the last thread fared. The limits do not change while the program runs, so a way that was refused once is not
// tried again.
enum class Grant { untried, by_the_kernel, by_realtime_kit, refused };
std::atomic<Grant> granted = Grant::untried;

thread_local bool asked = false;
thread_local bool limited = false;

// Nothing that this thread starts inherits the policy.
bool ask_the_kernel() {
    const sched_param parameter{.sched_priority = kPriority};
    return sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &parameter) == 0;
}

// Over D-Bus, as SDL asks for its own threads. It first sets the limit on the time that a real-time thread may run
// without sleeping, which RealtimeKit requires; this thread sleeps at each buffer.
bool ask_realtime_kit() {
    return SDL_LinuxSetThreadPriorityAndPolicy(gettid(), SDL_THREAD_PRIORITY_LOW, SCHED_RR) == 0;
}

Grant ask(Grant way) {
    if (way <= Grant::by_the_kernel && ask_the_kernel()) return Grant::by_the_kernel;
    if (way <= Grant::by_realtime_kit && ask_realtime_kit()) return Grant::by_realtime_kit;
    return Grant::refused;
}

}  // namespace

void ask_for_real_time() {
    if (std::exchange(asked, true)) return;
    const Grant way = granted;
    if (way != Grant::refused) granted = ask(way);
    rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
    getrlimit(RLIMIT_RTTIME, &limit);
    limited = granted != Grant::refused && limit.rlim_cur != RLIM_INFINITY;
}

bool real_time_is_limited() { return limited; }

}  // namespace platform::sdl
