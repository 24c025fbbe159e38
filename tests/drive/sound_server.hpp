// A desktop's sound server for a program under test or measurement, playing to a sink that leads nowhere, in a runtime
// directory of its own. ZENKOVRA_SOUND_SERVER chooses which: `pulseaudio` (or nothing) for PulseAudio itself,
// `pipewire` for PipeWire's PulseAudio server with its session manager and a session bus of its own. While it lives,
// the programs started from here find it through the environment, and speak the same protocol to either.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace drive {

class SoundServer {
public:
    enum class Kind { pulseaudio, pipewire };

    // What ZENKOVRA_SOUND_SERVER names. Throws std::invalid_argument, saying what it takes, for any other name.
    static Kind chosen();
    static const char* name_of(Kind kind);

    // The programs that it takes and that are not installed, by the names of the packages that bring them.
    static std::vector<std::string> missing(Kind kind);

    // Throws std::runtime_error where there is no such server to be had.
    explicit SoundServer(Kind kind = chosen());
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    Kind kind() const { return kind_; }
    const char* name() const { return name_of(kind_); }

    // The process that serves the protocol: stopped, the server hangs for its clients; killed, it is gone for them.
    // Either way the rest of it is ended with this object, and a server made anew is a whole one, at a new address.
    pid_t id() const { return processes_.back(); }

    // All the processes that the server runs, for what it costs.
    const std::vector<pid_t>& processes() const { return processes_; }

    // What a stream that is playing holds, in milliseconds: its own buffer and the sink's. Nothing plays: 0.
    double latency_ms() const;

    // What its processes have said, each under its name, and how those that ended did: for a test that failed.
    std::string logs() const;

private:
    void start_pulseaudio();
    void start_pipewire();
    pid_t start(const std::vector<std::string>& command, const std::string& log);
    // Waits for the socket to take clients while every process lives. Throws if it does not in time.
    void wait_for(const std::string& socket_path, const std::string& what) const;
    void wait_for_the_default_sink() const;
    bool all_live() const;
    void stop();

    Kind kind_;
    std::string directory_;
    std::string address_;
    pid_t bus_ = -1;
    std::string bus_address_;
    std::vector<pid_t> processes_;  // in the order started, the protocol's last
    struct Log {
        pid_t process;
        std::string path;
    };
    std::vector<Log> logs_;
};

}  // namespace drive
