#include "measure.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <stdexcept>

#include "base/scope.hpp"
#include "drive/sound_server.hpp"
#include "load.hpp"
#include "platform/files.hpp"
#include "platform/sdl/desktop.hpp"
#include "shell/tracker.hpp"
#include "x_server.hpp"

namespace bench {
namespace {

using drive::SoundServer;

using Clock = std::chrono::steady_clock;

constexpr int kSecondsToSettle = 5;
constexpr unsigned kSecondsBeforeGivingUp = 90;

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

class CpuTime {
public:
    explicit CpuTime(pid_t process) {
        clock_getcpuclockid(process, &clock_);
        before_ = seconds_on(clock_);
    }

    double seconds() const { return seconds_on(clock_) - before_; }

private:
    clockid_t clock_ = CLOCK_PROCESS_CPUTIME_ID;
    double before_ = 0;
};

class Meter {
public:
    Meter(pid_t process, const std::vector<pid_t>& server, std::optional<pid_t> display)
        : process_(process), program_(process), server_(server.begin(), server.end()) {
        if (display) display_.emplace(*display);
    }

    Cost read() const {
        const double seconds = seconds_on(CLOCK_MONOTONIC) - start_;
        const auto percent = [seconds](const CpuTime& time) { return 100 * time.seconds() / seconds; };
        double server_percent = 0;
        for (const CpuTime& process : server_) server_percent += percent(process);
        return {.seconds = seconds,
                .core_percent = percent(program_),
                .server_core_percent = server_percent,
                .display_core_percent = display_ ? std::optional(percent(*display_)) : std::nullopt,
                .memory_mb = peak_memory_mb(process_)};
    }

private:
    pid_t process_;
    CpuTime program_;
    std::vector<CpuTime> server_;  // all of its processes
    std::optional<CpuTime> display_;
    double start_ = seconds_on(CLOCK_MONOTONIC);
};

// What the programs under measurement have of a desktop. The display is started first: where there is none to be had,
// the benchmark ends before it leaves a sound server behind.
struct Desktop {
    explicit Desktop(Shown shown)
        : display(shown == Shown::in_window ? std::optional<XServer>(std::in_place) : std::nullopt) {}

    Meter meter(pid_t process) const {
        return {process, sound.processes(), display ? std::optional(display->id()) : std::nullopt};
    }

    std::optional<XServer> display;
    SoundServer sound;
};

class Child {
public:
    explicit Child(const std::function<void()>& work) : id_(forkpty(&terminal_, nullptr, nullptr, nullptr)) {
        if (id_ < 0) throw std::runtime_error("cannot start a process");
        if (id_ != 0) return;
        setenv("SDL_VIDEODRIVER", "dummy", /*replace=*/0);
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

// Runs the tracker in a child through the steps. The last of them hands `finish()` to the parent, which meanwhile does
// what it is given.
template <class Result>
std::optional<Result> result_of_tracker(
    const std::vector<std::string>& arguments, Steps steps, const std::function<Result()>& finish,
    const std::function<void()>& meanwhile = [] {}) {
    int ends[2];
    if (pipe(ends) != 0) return std::nullopt;
    const auto [from_child, to_parent] = std::pair(ends[0], ends[1]);
    const base::ScopeExit close_pipe([&ends] { close(ends[0]); });

    steps.push_back({.end = [&finish, pipe = to_parent] {
        const Result result = finish();
        _exit(write(pipe, &result, sizeof result) != sizeof result);
    }});
    const Child child([&] { run_tracker(arguments, steps); });
    close(to_parent);
    meanwhile();
    Result result;
    return read(from_child, &result, sizeof result) == sizeof result ? std::optional(result) : std::nullopt;
}

// What the note's first sample is: the one on which its key-on reaches the chip.
bool strikes(const platform::ChipWrite& write) {
    constexpr int kFirstKeyRegister = 0xB0;
    constexpr int kLastKeyRegister = 0xB8;
    constexpr int kKeyOn = 0x20;
    const int address = write.reg & 0xFF;
    return address >= kFirstKeyRegister && address <= kLastKeyRegister && (write.value & kKeyOn);
}

// A key that plays a note, from its arrival to its first sample leaving the audio callback.
struct Note {
    Clock::time_point key_pressed;
    platform::Samples first_sample = -1;
    bool heard = false;
};

// Shared by the main program, the timer handler and the audio callback, each of which holds the processor.
std::vector<Note> notes;
std::vector<double> ms_to_callback;
std::vector<double> ms_ahead_in_buffer;

void key_pressed() {
    notes.push_back({.key_pressed = Clock::now()});
    ms_to_callback.reserve(notes.size());  // the callback must not allocate
    ms_ahead_in_buffer.reserve(notes.size());
}

void note_written(const platform::ChipWrite& write) {
    if (!notes.empty() && notes.back().first_sample < 0 && strikes(write)) notes.back().first_sample = write.time;
}

void buffer_left(std::span<const platform::chip::Frame> frames) {
    const platform::Samples end = platform::machine_time();
    const platform::Samples start = end - std::ssize(frames);
    for (Note& note : notes) {
        if (note.heard || note.first_sample < 0 || note.first_sample >= end) continue;
        note.heard = true;
        ms_to_callback.push_back(std::chrono::duration<double, std::milli>(Clock::now() - note.key_pressed).count());
        const platform::Samples ahead = std::max<platform::Samples>(note.first_sample - start, 0);
        ms_ahead_in_buffer.push_back(1000.0 * ahead / platform::kSampleRate);
    }
}

double mean(std::span<const double> values) {
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

}  // namespace

std::optional<Cost> cost_of_binary(const std::string& name, std::vector<std::string> arguments, int seconds,
                                   Shown shown) {
    const Desktop desktop(shown);
    arguments.insert(arguments.begin(), platform::program_directory() + name);
    const Child child([&] {
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
    });
    if (!child.lives_for(kSecondsToSettle)) return std::nullopt;
    const Meter meter = desktop.meter(child.id());
    return child.lives_for(seconds) ? std::optional(meter.read()) : std::nullopt;
}

std::optional<Cost> cost_of_tracker(const std::vector<std::string>& arguments, Steps steps, const Steps& measured) {
    const Desktop desktop(Shown::in_window);
    std::optional<Meter> meter;
    steps.push_back({.end = [&] {
        meter.emplace(desktop.meter(getpid()));
        platform::take_longest_audio_wait_ms();
    }});
    steps.insert(steps.end(), measured.begin(), measured.end());
    return result_of_tracker<Cost>(arguments, steps, [&meter] {
        const double audio_wait = platform::take_longest_audio_wait_ms();
        Cost cost = meter->read();
        cost.audio_wait_ms = audio_wait;
        return cost;
    });
}

std::optional<NoteDelay> delay_of_notes(const std::vector<std::string>& arguments, Steps steps, const Steps& struck) {
    const Desktop desktop(Shown::in_window);
    steps.push_back({.end = [] {
        Typist::watch_writes(note_written);
        platform::watch_audio(buffer_left);
    }});
    for (Step note : struck) {
        note.typed = key_pressed;
        steps.push_back(note);
    }
    return result_of_tracker<NoteDelay>(arguments, steps, [&desktop] {
        double device_ms = 0;
        {
            // Held, the processor would let the server's buffer run dry.
            const platform::ProcessorReleased released;
            device_ms = desktop.sound.latency_ms();
        }
        platform::watch_audio(nullptr);
        const auto heard = static_cast<int>(ms_to_callback.size());
        if (heard < 2 || heard != std::ssize(notes)) return NoteDelay{.notes_heard = heard};
        const std::span others = std::span(ms_to_callback).subspan(1);
        return NoteDelay{.notes_heard = heard,
                         .from_resting_ms = ms_to_callback.front(),
                         .mean_ms = mean(others),
                         .longest_ms = *std::max_element(others.begin(), others.end()),
                         .ahead_ms = mean(ms_ahead_in_buffer) + device_ms};
    });
}

// The tracker plays in the child while the parent loads the machine and records what the sink plays. The child counts
// the underruns from the moment that it tells the parent to begin until it has played for a while longer than the
// recording lasts, which covers the time that the recording takes to start; the busy loops last until the end.
std::optional<Gaps> gaps_under_load(const std::vector<std::string>& arguments, Steps steps, int seconds,
                                    int busy_loops) {
    constexpr int kMillisecondsToStartRecording = 3000;
    struct Underruns {
        int count = 0;
        double seconds = 0;
    };

    // The servers must not hold the pipe open, or the parent would not see the child end.
    const Desktop desktop(Shown::in_window);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
    const auto [from_child, to_parent] = std::pair(ends[0], ends[1]);
    const base::ScopeExit close_pipe([&ends] { close(ends[0]); });

    int underruns_before = 0;
    Clock::time_point began;
    steps.push_back({.end = [&, pipe = to_parent] {
        underruns_before = platform::audio_underruns();
        began = Clock::now();
        const char begin = 1;
        if (write(pipe, &begin, 1) != 1) _exit(EXIT_FAILURE);
    }});
    steps.push_back({"", "PLAYiNG", 1000 * seconds + kMillisecondsToStartRecording});

    std::optional<BusyLoops> loops;
    std::optional<Dropouts> heard;
    const std::optional<Underruns> underruns = result_of_tracker<Underruns>(
        arguments, steps,
        [&] {
            return Underruns{.count = platform::audio_underruns() - underruns_before,
                             .seconds = std::chrono::duration<double>(Clock::now() - began).count()};
        },
        [&, from = from_child, to = to_parent] {
            close(to);
            if (char begin = 0; read(from, &begin, 1) != 1) return;
            loops.emplace(busy_loops);
            heard = dropouts_heard(seconds);
        });
    if (!underruns || !heard) return std::nullopt;
    return Gaps{.dropouts = heard->count,
                .longest_dropout_ms = heard->longest_ms,
                .silent_ms = heard->silent_ms,
                .seconds_recorded = heard->seconds,
                .underruns = underruns->count,
                .seconds_played = underruns->seconds};
}

}  // namespace bench
