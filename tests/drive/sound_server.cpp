#include "drive/sound_server.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>

namespace drive {
namespace {

constexpr auto kLongestStart = std::chrono::seconds(10);

bool accepts(const std::string& socket_path) {
    sockaddr_un address{.sun_family = AF_UNIX};
    std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
    const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected = connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(client);
    return connected;
}

[[noreturn]] void become_server(const std::string& directory, const std::string& socket_path) {
    // Its cookie, its runtime files and its complaints all stay in its directory.
    setenv("HOME", directory.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", directory.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (directory + "/config").c_str(), 1);
    setenv("PULSE_RUNTIME_PATH", (directory + "/runtime").c_str(), 1);
    const int log = open((directory + "/log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    const std::string protocol = "module-native-protocol-unix auth-anonymous=1 socket=" + socket_path;
    execlp("pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
           "--use-pid-file=no", "--log-target=stderr", "-L", "module-null-sink", "-L", protocol.c_str(), nullptr);
    _exit(127);
}

// The number after `label` on the first line that has it.
double number_after(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    return at == std::string::npos ? 0 : std::atof(text.c_str() + at + label.size());
}

std::string output_of(const char* command) {
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command, "r"), pclose);
    std::string text;
    char part[4096];
    while (pipe && std::fgets(part, sizeof part, pipe.get())) text += part;
    return text;
}

}  // namespace

SoundServer::SoundServer() {
    char pattern[] = "/tmp/zenkovra-sound-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("no directory for the sound server");
    directory_ = pattern;
    const std::string socket_path = directory_ + "/native";

    id_ = fork();
    if (id_ == 0) become_server(directory_, socket_path);
    for (const auto end = std::chrono::steady_clock::now() + kLongestStart; !accepts(socket_path);) {
        if (id_ < 0 || waitpid(id_, nullptr, WNOHANG) != 0 || std::chrono::steady_clock::now() > end) {
            throw std::runtime_error("PulseAudio does not start; is the package pulseaudio installed?");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    setenv("PULSE_SERVER", ("unix:" + socket_path).c_str(), 1);
    setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
}

SoundServer::~SoundServer() {
    unsetenv("PULSE_SERVER");
    unsetenv("SDL_AUDIODRIVER");
    if (id_ > 0 && waitpid(id_, nullptr, WNOHANG) == 0) {
        kill(id_, SIGTERM);
        waitpid(id_, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

double SoundServer::latency_ms() const {
    const std::string stream = output_of("pactl list sink-inputs 2>/dev/null");
    if (stream.find("Buffer Latency:") == std::string::npos) return 0;
    const std::string sink = output_of("pactl list sinks 2>/dev/null");
    const double microseconds = number_after(stream, "Buffer Latency:") + number_after(sink, "configured ");
    return microseconds / 1000;
}

}  // namespace drive
