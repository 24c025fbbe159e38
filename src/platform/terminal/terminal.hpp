// The terminal that the program was started in: its size, its output and its keys.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/key_codes.hpp"
#include "platform/machine.hpp"
#include "platform/terminal/key_decoder.hpp"

namespace platform::terminal {

// Nothing when standard output is no terminal.
std::optional<int> columns();

// A failure is ignored: there is nowhere left to report it.
void write_all(int descriptor, std::string_view bytes);

// While it lives, the terminal hands over keys at once and does not echo them. It is put back on every way out: the
// signals that end or stop the program included. Where standard input is no terminal, there are simply no keys.
class Keys {
public:
    Keys();
    ~Keys();
    Keys(const Keys&) = delete;
    Keys& operator=(const Keys&) = delete;

    // Sleeps until something is typed, or for that long.
    void wait(int milliseconds) const;

    std::vector<HostKey> read(Samples now);

private:
    KeyDecoder decoder_;
};

// Puts the terminal back, if it was changed: its modes and its scroll region. A signal handler may call this.
void restore();

}  // namespace platform::terminal
