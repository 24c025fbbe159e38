// Files change only inside system calls, so a kill after each call of a save is a kill at every moment that differs
// from the others.
#include <gmock/gmock.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "base/bytes.hpp"
#include "drive/tracker.hpp"
#include "tools/file_commands.hpp"
#include "tools/files/song_files.hpp"
#include "workspace/file_state.hpp"

namespace tools {
namespace {

enum class Fate { killed, finished, untraceable };

// A copy of the tracker, stopped just before a quick save.
pid_t start_saver() {
    const pid_t child = fork();
    if (child != 0) return child;
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0) {
        raise(SIGSTOP);
        workspace::quick_file_command = true;
        FILE_save("q9m");
    }
    _exit(0);
}

bool comes_to_a_stop(pid_t child) {
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFSTOPPED(status);
}

// There are hundreds of these, and they touch no file.
bool only_allocates(long call) {
    return call == SYS_mmap || call == SYS_munmap || call == SYS_madvise || call == SYS_mprotect || call == SYS_brk;
}

Fate kill_save_at(int moment) {
    const pid_t saver = start_saver();
    if (!comes_to_a_stop(saver)) return Fate::untraceable;
    ptrace(PTRACE_SETOPTIONS, saver, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);

    for (long call = 0; moment >= 0;) {
        ptrace(PTRACE_SYSCALL, saver, nullptr, nullptr);
        if (!comes_to_a_stop(saver)) return Fate::finished;
        __ptrace_syscall_info info{};
        ptrace(PTRACE_GET_SYSCALL_INFO, saver, sizeof info, &info);
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY) call = info.entry.nr;
        if (info.op == PTRACE_SYSCALL_INFO_EXIT && !only_allocates(call)) --moment;
    }
    kill(saver, SIGKILL);
    comes_to_a_stop(saver);
    return Fate::killed;
}

TEST(KilledSave, LeavesTheOldFileOrTheNewOneWhole) {
    drive::Tracker tracker;
    tracker("tap F2\n type song\n tap Enter");
    const base::Bytes old_file = tracker.files.read("song.q9m");
    drive::compose_tune();
    tracker("tap Shift+F2");
    const base::Bytes new_file = tracker.files.read("song.q9m");

    std::string left;
    Fate fate = Fate::killed;
    for (int moment = 0; fate == Fate::killed; ++moment) {
        tracker.files.write("song.q9m", old_file);
        // As the tracker left it, or else the save would ask first.
        song_saved_to(workspace::module_path, platform::file_identity(workspace::module_path));
        fate = kill_save_at(moment);
        const base::Bytes file = tracker.files.read("song.q9m");
        left += file == old_file ? 'o' : file == new_file ? 'n' : '?';
    }
    if (fate == Fate::untraceable) GTEST_SKIP() << "this system does not allow tracing";

    // The last save was left in peace, and cleared away what the killed ones left lying about.
    EXPECT_THAT(left, testing::MatchesRegex("o+nn+"));
    EXPECT_THAT(tracker.files.names(), testing::Each(testing::Not(testing::StartsWith(".saving-"))));
}

}  // namespace
}  // namespace tools
