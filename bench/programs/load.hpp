// What a busy machine does to the sound that a program plays: processors kept busy at the ordinary priority, and what
// the sound server's sink played meanwhile, recorded from its monitor as a listener would hear it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace bench {

// The processors that this process may run on, as `nproc` counts them.
int processors();

// As many processes, each spinning for as long as this lives.
class BusyLoops {
public:
    explicit BusyLoops(int count);
    ~BusyLoops();
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

private:
    std::vector<pid_t> loops_;
};

// The dropouts in a recording: each 1 ms or more of exact silence straight after sound. The silence before the first
// sound, and any at the end that no sound follows, is none.
struct Dropouts {
    int count = 0;
    double longest_ms = 0;
    double silent_ms = 0;  // of all of them
    double seconds = 0;    // recorded
};

// Frames of 16-bit stereo at that rate.
Dropouts dropouts_in(std::span<const std::int16_t> samples, int rate);

// Records that many seconds from the monitor of the default sink of the sound server that the environment names.
// Nothing if that server does not let it record.
std::optional<Dropouts> dropouts_heard(int seconds);

}  // namespace bench
