// The monkey's hands on the running tracker: the ways to press a key, and what it sees of the result.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "drive/stepper.hpp"

namespace monkey {

// What the tracker did wrong.
struct Failure : std::runtime_error {
    using runtime_error::runtime_error;
};

// Thrown from any move once the program has ended.
struct ProgramEnded {
    int code;
};

enum class Log { off, on };

// Chords are named as for the drivers. The log goes to standard output.
class Hands {
public:
    Hands(std::vector<std::string> arguments, const platform::headless::Equipment& equipment, Log log);

    // Press and release, and wait until the program is ready for more.
    void tap(const std::string& chord);
    void type(std::string_view text);

    // The same without waiting for the program.
    void rush(const std::string& chord);

    // The key stays down until `let_go`.
    void hold(const std::string& chord);
    void let_go();

    void wait(int milliseconds);
    void move_mouse(platform::Point distance);
    void close_window();

    // Lets go of all keys, and fails unless the program then comes to wait for the next.
    void settle();

    bool sees(std::string_view text) const;
    std::string screen() const;
    std::string console() const { return program_.console().text(); }
    int keys_pressed() const { return keys_pressed_; }

private:
    void note(std::string_view move, std::string_view operand = {}) const;
    void post(std::vector<platform::HostKey> chord, bool pressed);
    void run(drive::Stretch stretch);

    drive::Stepper program_;
    Log log_;
    int keys_pressed_ = 0;
};

}  // namespace monkey
