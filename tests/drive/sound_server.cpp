#include "drive/sound_server.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

namespace drive {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kLongestStart = std::chrono::seconds(10);
constexpr auto kLongestStop = std::chrono::seconds(3);
constexpr auto kPollInterval = std::chrono::milliseconds(20);
constexpr char kVariable[] = "ZENKOVRA_SOUND_SERVER";
constexpr char kSink[] = "null";

struct Program {
    const char* command;
    const char* package;
};

const std::vector<Program> kPulseAudio{{"pulseaudio", "pulseaudio"}, {"pactl", "pulseaudio-utils"}};
const std::vector<Program> kPipeWire{{"pipewire", "pipewire"},
                                     {"pipewire-pulse", "pipewire-pulse"},
                                     {"wireplumber", "wireplumber"},
                                     {"dbus-daemon", "dbus"},
                                     {"pactl", "pulseaudio-utils"}};

bool accepts(const std::string& socket_path) {
    sockaddr_un address{.sun_family = AF_UNIX};
    std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
    const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected = connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(client);
    return connected;
}

bool lives(pid_t process) { return process > 0 && waitpid(process, nullptr, WNOHANG) == 0; }

// Of a process that has ended, which is left to be waited for.
std::string how_it_ended(pid_t process) {
    siginfo_t ended{};
    if (waitid(P_PID, process, &ended, WEXITED | WNOHANG | WNOWAIT) != 0 || ended.si_pid != process) return "";
    return ended.si_code == CLD_EXITED ? ", which ended with code " + std::to_string(ended.si_status)
                                       : std::string(", which ended by a signal: ") + strsignal(ended.si_status);
}

// The number after `label` on the first line that has it.
double number_after(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    return at == std::string::npos ? 0 : std::atof(text.c_str() + at + label.size());
}

// What follows `label` on the first line that has it, or nothing.
const char* after(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    return at == std::string::npos ? "" : text.c_str() + at + label.size();
}

struct Format {
    int bits = 0;
    int channels = 0;
    int rate = 0;
};

// The stream's format, from the line that gives it, such as "s16le 2ch 49716Hz".
std::optional<Format> format_of(const std::string& stream) {
    std::istringstream lines(stream);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t value = line.find(": ");
        Format format;
        if (value != std::string::npos &&
            std::sscanf(line.c_str() + value + 2, "%*[a-z]%d%*s %dch %dHz", &format.bits, &format.channels,
                        &format.rate) == 3 &&
            format.rate > 0) {
            return format;
        }
    }
    return std::nullopt;
}

// PipeWire's server reports no latency of a stream, but names what it granted: the buffer that the stream keeps
// filled, in bytes, and the quantum that the graph takes from it at a time, which is also what the sink holds.
double granted_latency_ms(const std::string& stream) {
    const std::optional<Format> format = format_of(stream);
    int quantum_frames = 0;
    int quantum_rate = 0;
    // Such as "266/48000".
    if (!format || std::sscanf(after(stream, "node.latency = \""), "%d/%d", &quantum_frames, &quantum_rate) != 2 ||
        quantum_rate <= 0) {
        return 0;
    }
    const double bytes_per_frame = format->bits / 8.0 * format->channels;
    const double buffer_seconds = number_after(stream, "pulse.attr.tlength = \"") / bytes_per_frame / format->rate;
    const double quantum_seconds = static_cast<double>(quantum_frames) / quantum_rate;
    return 1000 * (buffer_seconds + quantum_seconds);
}

std::string output_of(const std::string& command) {
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    char part[4096];
    while (pipe && std::fgets(part, sizeof part, pipe.get())) text += part;
    return text;
}

bool is_installed(const char* command) {
    return std::system(("command -v " + std::string(command) + " >/dev/null").c_str()) == 0;
}

}  // namespace

SoundServer::Kind SoundServer::chosen() {
    const char* const value = std::getenv(kVariable);
    const std::string name = value ? value : "";
    if (name.empty() || name == "pulseaudio") return Kind::pulseaudio;
    if (name == "pipewire") return Kind::pipewire;
    throw std::invalid_argument(std::string(kVariable) + " is \"" + name +
                                "\": it takes pulseaudio (the same as leaving it unset) or pipewire");
}

const char* SoundServer::name_of(Kind kind) { return kind == Kind::pipewire ? "PipeWire" : "PulseAudio"; }

std::vector<std::string> SoundServer::missing(Kind kind) {
    std::vector<std::string> packages;
    for (const Program& program : kind == Kind::pipewire ? kPipeWire : kPulseAudio) {
        if (!is_installed(program.command)) packages.emplace_back(program.package);
    }
    return packages;
}

SoundServer::SoundServer(Kind kind) : kind_(kind) {
    char pattern[] = "/tmp/zenkovra-sound-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("no directory for the sound server");
    directory_ = pattern;
    try {
        kind_ == Kind::pipewire ? start_pipewire() : start_pulseaudio();
    } catch (...) {
        stop();
        throw;
    }
    setenv("PULSE_SERVER", address_.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
}

SoundServer::~SoundServer() {
    unsetenv("PULSE_SERVER");
    unsetenv("SDL_AUDIODRIVER");
    stop();
}

void SoundServer::start_pulseaudio() {
    const std::string socket_path = directory_ + "/native";
    address_ = "unix:" + socket_path;
    processes_.push_back(start({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                                "--use-pid-file=no", "--log-target=stderr", "-L", "module-null-sink", "-L",
                                "module-native-protocol-unix auth-anonymous=1 socket=" + socket_path},
                               "pulseaudio.log"));
    wait_for(socket_path, "PulseAudio");
}

// The session manager links the streams to the sink and chooses the default one; the bus is its and the server's
// alone. The server's pulse protocol answers at PULSE_RUNTIME_PATH, where it also loads the sink.
void SoundServer::start_pipewire() {
    const std::string configuration = directory_ + "/config/pipewire/pipewire-pulse.conf.d";
    std::filesystem::create_directories(configuration);
    std::ofstream(configuration + "/sink.conf")
        << "pulse.cmd = [ { cmd = \"load-module\" args = \"module-null-sink sink_name=" << kSink << "\" } ]\n";

    const std::string bus_path = directory_ + "/bus";
    bus_ = start({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=unix:path=" + bus_path}, "bus.log");
    wait_for(bus_path, "Its session bus");
    bus_address_ = "unix:path=" + bus_path;

    processes_.push_back(start({"pipewire"}, "pipewire.log"));
    wait_for(directory_ + "/pipewire-0", "PipeWire");
    processes_.push_back(start({"wireplumber"}, "wireplumber.log"));
    const std::string socket_path = directory_ + "/runtime/native";
    address_ = "unix:" + socket_path;
    processes_.push_back(start({"pipewire-pulse"}, "pipewire-pulse.log"));
    wait_for(socket_path, "PipeWire's PulseAudio server");
    wait_for_the_default_sink();
}

// All is made ready before the fork: the programs under test have threads of their own, and a child of a process
// with threads may do no more than what is safe in a signal handler until it becomes the server.
pid_t SoundServer::start(const std::vector<std::string>& command, const std::string& log) {
    // Its cookie, its runtime files, its state and its complaints all stay in its directory. The display is the
    // program's alone: PipeWire would otherwise be a client of it too, for the bell.
    std::vector<std::pair<std::string, std::string>> own{
        {"DISPLAY", ""},
        {"XAUTHORITY", ""},
        {"WAYLAND_DISPLAY", ""},
        {"HOME", directory_},
        {"XDG_RUNTIME_DIR", directory_},
        {"PIPEWIRE_RUNTIME_DIR", directory_},
        {"XDG_CONFIG_HOME", directory_ + "/config"},
        {"XDG_STATE_HOME", directory_ + "/state"},
        {"PULSE_RUNTIME_PATH", directory_ + "/runtime"},
        {"PIPEWIRE_REMOTE", ""},
    };
    if (!bus_address_.empty()) own.emplace_back("DBUS_SESSION_BUS_ADDRESS", bus_address_);
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view entry = *variable;
        const std::string_view name = entry.substr(0, entry.find('='));
        if (std::none_of(own.begin(), own.end(), [name](const auto& pair) { return pair.first == name; })) {
            environment.emplace_back(entry);
        }
    }
    for (const auto& [name, value] : own) {
        if (!value.empty()) environment.push_back(name + "=" + value);
    }
    const auto pointers = [](const std::vector<std::string>& strings) {
        std::vector<char*> list;
        for (const std::string& string : strings) list.push_back(const_cast<char*>(string.c_str()));
        list.push_back(nullptr);
        return list;
    };
    const std::vector<char*> argv = pointers(command);
    const std::vector<char*> envp = pointers(environment);
    const std::string path = directory_ + "/" + log;
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);

    const pid_t parent = getpid();
    const pid_t process = fork();
    if (process == 0) {
        // It ends with the thread that started it, however that ends: a test that crashed or ran out of time would
        // otherwise leave a server behind that never ends by itself.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        dup2(file, STDOUT_FILENO);
        dup2(file, STDERR_FILENO);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (file >= 0) close(file);
    if (process < 0) throw std::runtime_error("cannot start " + command.front());
    logs_.push_back({process, path});
    return process;
}

void SoundServer::wait_for(const std::string& socket_path, const std::string& what) const {
    for (const auto end = Clock::now() + kLongestStart; !accepts(socket_path);) {
        if (!all_live() || Clock::now() > end) {
            std::string packages;
            for (const std::string& package : missing(kind_)) packages += (packages.empty() ? "" : ", ") + package;
            throw std::runtime_error(what + " does not start" +
                                     (packages.empty() ? "" : "; it takes these packages: " + packages));
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

// Until the session manager has chosen it, a stream would wait for a link.
void SoundServer::wait_for_the_default_sink() const {
    const std::string question = "PULSE_SERVER=" + address_ + " timeout 2 pactl get-default-sink 2>/dev/null";
    for (const auto end = Clock::now() + kLongestStart; output_of(question) != std::string(kSink) + "\n";) {
        if (!all_live() || Clock::now() > end) {
            throw std::runtime_error("PipeWire's session manager, wireplumber, does not choose the sink");
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

bool SoundServer::all_live() const {
    return std::all_of(processes_.begin(), processes_.end(), lives) && (bus_ < 0 || lives(bus_));
}

// The protocol first, so that its clients see it go before the rest.
void SoundServer::stop() {
    std::vector<pid_t> all(processes_.rbegin(), processes_.rend());
    if (bus_ > 0) all.push_back(bus_);
    for (const pid_t process : all) {
        if (!lives(process)) continue;
        kill(process, SIGTERM);
        kill(process, SIGCONT);  // where a test left it stopped
        const auto end = Clock::now() + kLongestStop;
        while (lives(process) && Clock::now() < end) std::this_thread::sleep_for(kPollInterval);
        if (lives(process)) kill(process, SIGKILL);
        waitpid(process, nullptr, 0);
    }
    processes_.clear();
    bus_ = -1;
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

std::string SoundServer::logs() const {
    std::string text;
    for (const auto& [process, path] : logs_) {
        std::ifstream file(path);
        text += "--- " + path + how_it_ended(process) + "\n" + std::string(std::istreambuf_iterator<char>(file), {});
    }
    return text;
}

double SoundServer::latency_ms() const {
    const std::string stream = output_of("pactl list sink-inputs 2>/dev/null");
    if (stream.find("Buffer Latency:") == std::string::npos) return 0;
    const std::string sink = output_of("pactl list sinks 2>/dev/null");
    const double microseconds = number_after(stream, "Buffer Latency:") + number_after(sink, "configured ");
    return microseconds > 0 ? microseconds / 1000 : granted_latency_ms(stream);
}

}  // namespace drive
