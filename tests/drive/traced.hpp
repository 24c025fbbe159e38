// A copy of this process under trace, stopped at any of the moments that differ from one another as far as files go:
// files change only inside system calls, so the end of each call is each such moment.
#pragma once

#include <sys/types.h>

#include <functional>

namespace drive {

// Called by the copy: its moments are counted from here.
void trace_from_here();

enum class Fate { stopped, finished, untraceable };

struct Traced {
    Fate fate;
    pid_t copy = -1;  // stopped, and still traced
};

// Runs `work` in a copy of this process, which is to call trace_from_here() and then end with _exit(), and stops the
// copy at the end of its system call `moment` from there, counting from 0, leaving out those that only allocate, of
// which there are hundreds. A copy that ends before has been waited for.
Traced stopped_after_call(int moment, const std::function<void()>& work);

}  // namespace drive
