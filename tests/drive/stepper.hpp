// Runs a program on the headless machine a stretch at a time. The program has a thread for the sake of its stack only:
// it and its caller never run together.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "drive/transcript.hpp"
#include "platform/headless/headless.hpp"

namespace drive {

struct Stretch {
    platform::Samples at_most = 0;

    // If given, the stretch ends this long after the program has come to wait for a key.
    std::optional<platform::Samples> after_ready;
};

class Stepper : platform::headless::User {
public:
    Stepper(std::function<int()> program, const platform::headless::Equipment& equipment);
    ~Stepper() override;

    // An exception that ends the program is thrown on from here, unless a crash handler has taken it.
    void run(Stretch stretch);

    std::optional<int> exit_code() const { return exit_code_; }
    const Transcript& console() const { return console_; }
    const std::string& errors() const { return errors_; }

private:
    enum class Side { caller, program };
    struct Abandoned {};

    platform::Samples attend(platform::Samples time) override;
    void read_output(std::string_view bytes) override { console_.feed(bytes); }
    void read_error(std::string_view bytes) override { errors_ += bytes; }

    void run_to_its_end(const std::function<int()>& program);
    void hand_over_to(Side side);
    void wait_for_turn(Side side);

    std::mutex mutex_;
    std::condition_variable turn_changed_;
    Side running_ = Side::caller;

    platform::Samples deadline_ = 0;
    std::optional<platform::Samples> after_ready_;
    bool abandoned_ = false;
    std::optional<int> exit_code_;
    std::exception_ptr uncaught_;

    Transcript console_;
    std::string errors_;
    std::thread thread_;
};

}  // namespace drive
