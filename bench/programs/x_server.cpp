#include "x_server.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace bench {
namespace {

// Clear of the numbers that a test's server takes, the lowest free ones.
constexpr int kFirstDisplay = 100;
constexpr int kDisplaysTried = 100;
constexpr char kScreen[] = "1920x1080x24";
constexpr int kLongestStartMs = 10'000;
constexpr int kCannotRun = 127;

// What has left a lock or a socket behind is in use, or was until it was killed; either way it is not ours.
bool taken(int display) {
    const std::string number = std::to_string(display);
    return std::filesystem::exists("/tmp/.X" + number + "-lock") ||
           std::filesystem::exists("/tmp/.X11-unix/X" + number);
}

// An authority file of one entry, for that display on any host. Each field is a big-endian length and its bytes.
void write_authority(const std::string& path, int display) {
    std::array<char, 16> cookie{};
    if (getrandom(cookie.data(), cookie.size(), 0) != std::ssize(cookie)) {
        throw std::runtime_error("no random cookie for the X server");
    }
    constexpr std::uint16_t kAnyHost = 0xFFFF;
    std::string entry;
    const auto number = [&](std::uint16_t value) { entry += {char(value >> 8), char(value & 0xFF)}; };
    const auto field = [&](std::string_view bytes) {
        number(static_cast<std::uint16_t>(bytes.size()));
        entry += bytes;
    };
    number(kAnyHost);
    field("");
    field(std::to_string(display));
    field("MIT-MAGIC-COOKIE-1");
    field({cookie.data(), cookie.size()});

    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool written = file >= 0 && write(file, entry.data(), entry.size()) == std::ssize(entry);
    if (file >= 0) close(file);
    if (!written) throw std::runtime_error("cannot write the X server's authority file");
}

[[noreturn]] void become_server(const std::string& directory, int display, int ready) {
    // Should the benchmark die, so does its display.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int log = open((directory + "/log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    fcntl(ready, F_SETFD, 0);
    const std::string name = ":" + std::to_string(display);
    const std::string authority = directory + "/authority";
    const std::string ready_number = std::to_string(ready);
    execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", kScreen, "-nolisten", "tcp", "-auth", authority.c_str(),
           "-noreset", "-displayfd", ready_number.c_str(), nullptr);
    _exit(kCannotRun);
}

enum class Start { ready, ended, too_slow };

// The server writes its number once it takes clients, and then the end of the line in a write of its own. Should the
// pipe be closed in between, the server would fail on that second write and end: so the whole line is read.
Start start_of_server(int ready) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLongestStartMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd said{.fd = ready, .events = POLLIN};
        if (left.count() <= 0 || poll(&said, 1, static_cast<int>(left.count())) <= 0) return Start::too_slow;
        char character = 0;
        if (read(ready, &character, 1) != 1) return Start::ended;
        if (character == '\n') return Start::ready;
    }
}

}  // namespace

XServer::XServer() {
    char pattern[] = "/tmp/zenkovra-display-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("no directory for the X server");
    directory_ = pattern;
    try {
        int display = kFirstDisplay;
        while (taken(display) || !starts_on(display)) {
            if (++display == kFirstDisplay + kDisplaysTried) throw std::runtime_error("no free X display number");
        }
        set("DISPLAY", ":" + std::to_string(display));
        set("XAUTHORITY", directory_ + "/authority");
        set("SDL_VIDEODRIVER", "x11");
    } catch (...) {
        std::filesystem::remove_all(directory_);
        throw;
    }
}

XServer::~XServer() {
    for (const auto& [name, before] : replaced_) {
        if (before) {
            setenv(name.c_str(), before->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    kill(id_, SIGTERM);
    waitpid(id_, nullptr, 0);
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

bool XServer::starts_on(int display) {
    write_authority(directory_ + "/authority", display);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the X server");
    const auto [ready, to_parent] = std::pair(ends[0], ends[1]);
    id_ = fork();
    if (id_ == 0) become_server(directory_, display, to_parent);
    close(to_parent);
    if (id_ < 0) {
        close(ready);
        throw std::runtime_error("cannot start a process for the X server");
    }
    const Start start = start_of_server(ready);
    close(ready);
    if (start == Start::ready) return true;

    if (start == Start::too_slow) kill(id_, SIGTERM);
    int status = 0;
    waitpid(id_, &status, 0);
    if (start == Start::too_slow) throw std::runtime_error("Xvfb did not start in time");
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotRun) {
        throw std::runtime_error("Xvfb does not start; is the package xvfb installed?");
    }
    // Another server took the number meanwhile, and this one gave up.
    return false;
}

void XServer::set(const std::string& name, const std::string& value) {
    const char* const before = std::getenv(name.c_str());
    replaced_.push_back({name, before ? std::optional<std::string>(before) : std::nullopt});
    setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace bench
