// A desktop's sound server for a program under test or measurement: PulseAudio, playing to a sink that leads nowhere,
// in a runtime directory of its own. While it lives, the programs started from here find it through the environment.
#pragma once

#include <sys/types.h>

#include <string>

namespace drive {

class SoundServer {
public:
    // Throws std::runtime_error where there is no such server to be had.
    SoundServer();
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    pid_t id() const { return id_; }

    // What a stream that is playing holds, in milliseconds: its own buffer and the sink's. Nothing plays: 0.
    double latency_ms() const;

private:
    std::string directory_;
    pid_t id_ = -1;
};

}  // namespace drive
