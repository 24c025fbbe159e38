#include "platform/terminal/terminal.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include "base/scope.hpp"
#include "platform/host.hpp"

namespace platform::terminal {
namespace {

constexpr int kUsualColumns = 80;
constexpr int kLeavingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGTSTP};

termios cooked;
std::atomic<bool> is_raw = false;
// A stop gives the whole screen back for good: what the shell writes meanwhile moves the rows that were to stay.
std::atomic<bool> region_undone = false;

// A job in the background would be stopped for touching the terminal.
bool is_ours() { return isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp(); }

// The signal keys stay on, and so does the translation of line feeds.
void make_raw() {
    if (is_raw || !is_ours() || tcgetattr(STDIN_FILENO, &cooked) != 0) return;
    termios raw = cooked;
    raw.c_lflag &= ~(ICANON | ECHO);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    is_raw = true;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

void handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    if (action.sa_handler == SIG_IGN) return;  // as under nohup
    action = {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART | SA_NODEFER;
    sigaction(signal, &action, nullptr);
}

// Lets the signal do what it always does. Only a stopped program gets past that.
void on_leaving(int signal) {
    const base::ScopedValue keep_errno(errno);
    if (is_raw && isatty(STDOUT_FILENO)) write_all(STDOUT_FILENO, "\n");  // or the prompt overwrites the last line
    restore();
    handle(signal, SIG_DFL);
    raise(signal);
    handle(signal, on_leaving);
}

void undo_scroll_region() {
    if (terminal_scroll_top() > 1 && !region_undone.exchange(true)) {
        write_all(STDOUT_FILENO, scroll_region_sequence(1).view());
    }
}

void on_continue(int) {
    const base::ScopedValue keep_errno(errno);
    make_raw();
}

}  // namespace

std::optional<int> columns() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return std::nullopt;
    return size.ws_col > 0 ? size.ws_col : kUsualColumns;
}

void write_all(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return;
        bytes.remove_prefix(count);
    }
}

Keys::Keys() {
    for (const int signal : kLeavingSignals) handle(signal, on_leaving);
    handle(SIGCONT, on_continue);
    make_raw();
}

Keys::~Keys() {
    handle(SIGCONT, SIG_DFL);
    restore();
    for (const int signal : kLeavingSignals) handle(signal, SIG_DFL);
}

void Keys::wait(int milliseconds) const {
    pollfd input{.fd = is_raw ? STDIN_FILENO : -1, .events = POLLIN};
    poll(&input, 1, milliseconds);

    // A terminal that has gone away is always ready, and would make every wait a spin.
    if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) is_raw = false;
}

std::vector<HostKey> Keys::read(Samples now) {
    char bytes[256];
    const ssize_t count = is_raw ? ::read(STDIN_FILENO, bytes, sizeof bytes) : 0;
    return decoder_.decode({bytes, count > 0 ? static_cast<std::size_t>(count) : 0}, now);
}

void restore() {
    undo_scroll_region();
    // What was typed and not read must not reach the shell.
    if (is_raw.exchange(false)) {
        tcflush(STDIN_FILENO, TCIFLUSH);
        tcsetattr(STDIN_FILENO, TCSANOW, &cooked);
    }
}

}  // namespace platform::terminal
