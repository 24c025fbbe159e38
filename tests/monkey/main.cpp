// Random keys on the real tracker, in trials of a process each.
//
//     monkey FIRST_SEED KEYS PROCESSES    trials, until that many keys have been pressed
//     monkey SEED                         that trial again, with its moves on standard output
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "drive/temp_directory.hpp"
#include "monkey/trial.hpp"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>

// A failed assertion and a hang are to show their stacks too. The rest is for speed.
extern "C" const char* __asan_default_options() { return "handle_abort=1:quarantine_size_mb=32:malloc_context_size=6"; }
extern "C" const char* __ubsan_default_options() { return "abort_on_error=1"; }
#endif

namespace monkey {
namespace {

constexpr int kMostFailures = 20;

// The sanitizer reads the program's symbols at its first report, but a trial can no longer reach the file.
void read_symbols_now() {
#ifdef __SANITIZE_ADDRESS__
    // The text in `name` is not used. The call is there to make the sanitizer load its symbols
    // while the real files are still in reach.
    char name[64];
    __sanitizer_symbolize_pc(reinterpret_cast<void*>(&make_library), "%f", name, sizeof name);
#endif
}

void on_watchdog(int) {
    // The abort gives the trial a status other than 0, so the parent counts it as a failure.
    std::fputs("the program hangs\n", stderr);
    std::abort();
}

// Runs trials in child processes and keeps the tally. `start` adds an entry to `running_` and
// `wait_for_one` takes it out, so the latter may be called only while `running()` is above 0.
// `finish` collects what is left and gives the exit code for the whole run.
class Trials {
public:
    explicit Trials(Log log) : log_(log) {}

    void start(int seed) {
        const std::string root = std::to_string(seed);
        for (const auto* files : {&library_.own_songs, &library_.foreign_songs, &library_.others}) {
            for (const LibraryFile& file : *files) disks_.write(root + "/home/" + file.name, file.bytes);
        }
        // Output still in the buffer would be copied by the fork and printed by both processes.
        std::fflush(stdout);
        const pid_t child = fork();
        if (child < 0) throw std::runtime_error("cannot start a process");
        // Does not return, so only the parent goes on to note the child.
        if (child == 0) be_the_trial(seed, disks_.path(root));
        running_[child] = seed;
    }

    void wait_for_one() {
        int status = 0;
        const int seed = running_.extract(wait(&status)).mapped();
        disks_.remove(std::to_string(seed));
        ++finished_;
        // A trial that cannot be confined is no failure, but it stops further ones. Any other
        // status but 0 counts, whether from an exit code or a signal.
        if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotRun) {
            can_run_ = false;
        } else if (status != 0) {
            ++failures_;
            std::fprintf(stderr, "FAILED; to see it again: monkey %d\n", seed);
        }
    }

    int running() const { return static_cast<int>(running_.size()); }
    long keys_pressed() const { return *keys_pressed_; }
    bool worth_going_on() const { return can_run_ && failures_ < kMostFailures; }

    int finish() {
        while (running() > 0) wait_for_one();
        if (!can_run_) {
            std::puts("Skipped: this system does not let a process confine itself to a directory.");
            return kCannotRun;
        }
        std::printf("%ld keys in %d trials, of which %d failed\n", keys_pressed(), finished_, failures_);
        return failures_ == 0 ? kPassed : kFailed;
    }

private:
    [[noreturn]] void be_the_trial(int seed, const std::string& root) const {
        std::signal(SIGVTALRM, on_watchdog);
        // The keys are added only once the trial has returned, so one that crashes contributes
        // none.
        const Outcome outcome = run_trial(seed, library_, root, log_);
        *keys_pressed_ += outcome.keys_pressed;
        // `exit` skips the destructors of objects on the stack. The child's copy of `Trials`
        // therefore does not remove the directory that the parent and other trials still use.
        std::exit(outcome.code);
    }

    using Counter = std::atomic<long>;

    const Log log_;
    // Made once, before the first fork, so each child has it in memory without reading a file.
    const Library library_ = make_library();
    const drive::TempDirectory disks_;
    // Shared memory, as an ordinary member would be copied by the fork and the parent would not
    // see the children's sums. It is atomic because several trials may add at once.
    Counter* const keys_pressed_ =
        new (mmap(nullptr, sizeof(Counter), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) Counter;
    std::map<pid_t, int> running_;  // to their seeds
    int finished_ = 0;
    int failures_ = 0;
    bool can_run_ = true;
};

int repeat(int seed) {
    Trials trials(Log::on);
    trials.start(seed);
    return trials.finish();
}

int press(int seed, long keys, int processes) {
    Trials trials(Log::off);
    // The sum grows only as trials end, so the run goes somewhat past `keys`: with 8 processes, up
    // to 7 trials are still at work when the goal is reached. The limit on failures ends a run in
    // which every trial crashes and the sum stays at 0.
    while (trials.keys_pressed() < keys && trials.worth_going_on()) {
        trials.start(seed++);
        if (trials.running() >= processes) trials.wait_for_one();
    }
    return trials.finish();
}

}  // namespace
}  // namespace monkey

int main(int argc, char** argv) {
    // Has to come before the first trial, as the children inherit the loaded symbols.
    monkey::read_symbols_now();
    if (argc == 2) return monkey::repeat(std::atoi(argv[1]));
    if (argc == 4) return monkey::press(std::atoi(argv[1]), std::atol(argv[2]), std::atoi(argv[3]));
    std::fputs("usage: monkey FIRST_SEED KEYS PROCESSES\n       monkey SEED\n", stderr);
    return EXIT_FAILURE;
}
