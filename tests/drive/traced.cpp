/*
 * Forks a copy and takes it from one system call boundary to the next, waiting for it after each
 * step. The copy announces itself by stopping once; the count starts only after that stop, and a
 * copy that ends instead is reaped by the same wait.
 */
#include "drive/traced.hpp"

#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace drive {
namespace {

bool comes_to_a_stop(pid_t copy) {
    int status = 0;
    return waitpid(copy, &status, 0) == copy && WIFSTOPPED(status);
}

bool only_allocates(long call) {
    return call == SYS_mmap || call == SYS_munmap || call == SYS_madvise || call == SYS_mprotect || call == SYS_brk;
}

}  // namespace

void trace_from_here() {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(0);
    raise(SIGSTOP);
}

Traced stopped_after_call(int moment, const std::function<void()>& work) {
    const pid_t copy = fork();
    if (copy == 0) {
        work();
        _exit(0);
    }
    if (!comes_to_a_stop(copy)) return {Fate::untraceable};
    ptrace(PTRACE_SETOPTIONS, copy, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);

    for (long call = 0; moment >= 0;) {
        ptrace(PTRACE_SYSCALL, copy, nullptr, nullptr);
        if (!comes_to_a_stop(copy)) return {Fate::finished};
        __ptrace_syscall_info info{};
        ptrace(PTRACE_GET_SYSCALL_INFO, copy, sizeof info, &info);
        // The number of a call is reported on entry alone, so it is kept until the exit. Moment 0
        // ends the loop at the first exit that counts, when `moment` falls to -1.
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY) call = info.entry.nr;
        if (info.op == PTRACE_SYSCALL_INFO_EXIT && !only_allocates(call)) --moment;
    }
    return {Fate::stopped, copy};
}

}  // namespace drive
