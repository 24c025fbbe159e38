#include "measure.hpp"

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "base/scope.hpp"
#include "platform/files.hpp"
#include "platform/sdl/desktop.hpp"
#include "shell/tracker.hpp"

namespace bench {
namespace {

constexpr int kSecondsToSettle = 5;
constexpr unsigned kSecondsBeforeGivingUp = 60;

double seconds_on(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return time.tv_sec + time.tv_nsec / 1e9;
}

double peak_memory_mb(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string word; status >> word;) {
        if (double kb; word == "VmHWM:" && status >> kb) return kb / 1024;
    }
    return 0;
}

class Meter {
public:
    explicit Meter(pid_t process) : process_(process) {
        clock_getcpuclockid(process, &busy_clock_);
        busy_before_ = seconds_on(busy_clock_);
    }

    Cost read() const {
        const double seconds = seconds_on(CLOCK_MONOTONIC) - start_;
        return {seconds, 100 * (seconds_on(busy_clock_) - busy_before_) / seconds, peak_memory_mb(process_)};
    }

private:
    pid_t process_;
    clockid_t busy_clock_ = CLOCK_PROCESS_CPUTIME_ID;
    double busy_before_ = 0;
    double start_ = seconds_on(CLOCK_MONOTONIC);
};

class Child {
public:
    explicit Child(const std::function<void()>& work) : id_(forkpty(&terminal_, nullptr, nullptr, nullptr)) {
        if (id_ < 0) throw std::runtime_error("cannot start a process");
        if (id_ != 0) return;
        setenv("SDL_VIDEODRIVER", "dummy", /*replace=*/0);
        setenv("SDL_AUDIODRIVER", "dummy", /*replace=*/0);
        alarm(kSecondsBeforeGivingUp);
        work();
        _exit(EXIT_FAILURE);
    }

    ~Child() {
        kill(id_, SIGKILL);
        waitpid(id_, nullptr, 0);
        close(terminal_);
    }

    pid_t id() const { return id_; }

    // Reads what it prints for that long. False as soon as it has ended.
    bool lives_for(int seconds) const {
        constexpr int kPollMilliseconds = 100;
        for (const double end = seconds_on(CLOCK_MONOTONIC) + seconds; seconds_on(CLOCK_MONOTONIC) < end;) {
            pollfd output{.fd = terminal_, .events = POLLIN};
            char text[4096];
            if (poll(&output, 1, kPollMilliseconds) > 0 && read(terminal_, text, sizeof text) <= 0) return false;
        }
        return true;
    }

private:
    int terminal_ = -1;
    pid_t id_;
};

void run_tracker(const std::vector<std::string>& arguments, const Steps& steps) {
    static std::function<int()> typed_at;
    typed_at = [&] {
        const Typist typist(steps);
        return shell::run(arguments);
    };
    platform::run_on_desktop([](std::span<const std::string>) { return typed_at(); }, 0, nullptr);
}

}  // namespace

std::optional<Cost> cost_of_binary(const std::string& name, std::vector<std::string> arguments, int seconds) {
    arguments.insert(arguments.begin(), platform::program_directory() + name);
    const Child child([&] {
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
    });
    if (!child.lives_for(kSecondsToSettle)) return std::nullopt;
    const Meter meter(child.id());
    return child.lives_for(seconds) ? std::optional(meter.read()) : std::nullopt;
}

std::optional<Cost> cost_of_tracker(const std::vector<std::string>& arguments, Steps steps, const Steps& measured) {
    int ends[2];
    if (pipe(ends) != 0) return std::nullopt;
    const auto [from_child, to_parent] = std::pair(ends[0], ends[1]);
    const base::ScopeExit close_pipe([&ends] { close(ends[0]); });

    std::optional<Meter> meter;
    steps.push_back({.end = [&] {
        meter.emplace(getpid());
        platform::take_longest_audio_wait_ms();
    }});
    steps.insert(steps.end(), measured.begin(), measured.end());
    steps.push_back({.end = [&meter, pipe = to_parent] {
        const double audio_wait = platform::take_longest_audio_wait_ms();
        Cost cost = meter->read();
        cost.audio_wait_ms = audio_wait;
        _exit(write(pipe, &cost, sizeof cost) != sizeof cost);
    }});

    const Child child([&] { run_tracker(arguments, steps); });
    close(to_parent);
    Cost cost;
    return read(from_child, &cost, sizeof cost) == sizeof cost ? std::optional(cost) : std::nullopt;
}

}  // namespace bench
