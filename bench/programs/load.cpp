/*
 * Loads the machine with spinning child processes, and measures the gaps in what the sound server
 * played. The two halves share no state: a caller keeps a BusyLoops alive while it calls
 * dropouts_heard(). That call forks a recorder, which fills a buffer through record(), has
 * dropouts_in() reduce it to a few figures, and sends those back through a pipe as raw bytes. A
 * recorder that fails sends nothing, which the parent reads as no result.
 */
#include "load.hpp"

#include <fcntl.h>
#include <pulse/simple.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace bench {
namespace {

constexpr int kRecordingRate = 48'000;
constexpr int kChannels = 2;
constexpr int kFramesRead = kRecordingRate / 10;

}  // namespace

int processors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    return sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
}

BusyLoops::BusyLoops(int count) {
    for (int i = 0; i < count; ++i) {
        const pid_t loop = fork();
        if (loop < 0) throw std::runtime_error("cannot start a busy loop");
        if (loop == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);  // should the benchmark die, so do they
            // The child never leaves this loop, so it never runs the caller's code. The empty asm
            // counts as a side effect, without which the compiler could assume that the loop ends.
            for (;;) asm volatile("");
        }
        loops_.push_back(loop);
    }
}

BusyLoops::~BusyLoops() {
    // All are killed before any is waited for, so none spins on during the waits. Waiting then
    // clears them from the process table.
    for (const pid_t loop : loops_) kill(loop, SIGKILL);
    for (const pid_t loop : loops_) waitpid(loop, nullptr, 0);
}

Dropouts dropouts_in(std::span<const std::int16_t> samples, int rate) {
    const std::size_t frames = samples.size() / kChannels;
    const std::size_t shortest = rate / 1000;
    Dropouts dropouts{.seconds = static_cast<double>(frames) / rate};
    bool sounded = false;
    std::size_t silent = 0;  // frames since the last that sounded
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const auto channels = samples.subspan(frame * kChannels, kChannels);
        // A frame is silent only if both channels are exactly zero.
        if (std::all_of(channels.begin(), channels.end(), [](std::int16_t sample) { return sample == 0; })) {
            ++silent;
            continue;
        }
        // A gap is judged when sound returns, so silence at the end is never counted, and
        // `sounded` leaves out that at the start. At 48,000 Hz the shortest gap is 48 frames: 47
        // are ignored, while 96 count as 2 ms.
        if (sounded && silent >= shortest) {
            const double milliseconds = 1000.0 * silent / rate;
            ++dropouts.count;
            dropouts.longest_ms = std::max(dropouts.longest_ms, milliseconds);
            dropouts.silent_ms += milliseconds;
        }
        sounded = true;
        silent = 0;
    }
    return dropouts;
}

namespace {

// The server keeps what it records for the stream until it is read, so that a reader held up by the load loses none.
std::optional<Dropouts> record(int seconds) {
    const pa_sample_spec format{.format = PA_SAMPLE_S16NE, .rate = kRecordingRate, .channels = kChannels};
    constexpr std::uint32_t kServersChoice = static_cast<std::uint32_t>(-1);
    const pa_buffer_attr buffer{.maxlength = kServersChoice,
                                .tlength = kServersChoice,
                                .prebuf = kServersChoice,
                                .minreq = kServersChoice,
                                .fragsize = kFramesRead * kChannels * sizeof(std::int16_t)};
    const std::unique_ptr<pa_simple, void (*)(pa_simple*)> recording(
        pa_simple_new(nullptr, "bench-programs", PA_STREAM_RECORD, "@DEFAULT_MONITOR@", "what the sink played", &format,
                      nullptr, &buffer, nullptr),
        pa_simple_free);
    if (!recording) return std::nullopt;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds) * kRecordingRate * kChannels);
    constexpr std::size_t kSamplesRead = kFramesRead * kChannels;
    // pa_simple_read() blocks until it has the whole count, so ten reads of 9,600 samples take
    // about a second.
    for (std::size_t at = 0; at < samples.size(); at += kSamplesRead) {
        const std::size_t count = std::min(kSamplesRead, samples.size() - at);
        if (pa_simple_read(recording.get(), samples.data() + at, count * sizeof(std::int16_t), nullptr) < 0) {
            return std::nullopt;
        }
    }
    return dropouts_in(samples, kRecordingRate);
}

}  // namespace

// The server's library refuses to serve a process that was forked from one that it served, as each program under
// measurement is: so the recording is made in a process of its own.
std::optional<Dropouts> dropouts_heard(int seconds) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t recorder = fork();
    if (recorder == 0) {
        const std::optional<Dropouts> dropouts = record(seconds);
        // _exit() skips the exit handlers and the flushing of buffers that the fork copied from
        // the parent.
        _exit(dropouts && write(ends[1], &*dropouts, sizeof *dropouts) == sizeof *dropouts ? 0 : 1);
    }
    // With its own copy of the writing end open, the parent would wait forever in read() for a
    // recorder that ended without writing.
    close(ends[1]);
    Dropouts dropouts;
    const bool heard = recorder > 0 && read(ends[0], &dropouts, sizeof dropouts) == sizeof dropouts;
    close(ends[0]);
    if (recorder > 0) waitpid(recorder, nullptr, 0);
    return heard ? std::optional(dropouts) : std::nullopt;
}

}  // namespace bench
