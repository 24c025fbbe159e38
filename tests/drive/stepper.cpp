/*
 * Lets a caller and a program on its own thread take turns, with running_ saying whose turn it is.
 * run() sets a deadline, gives the turn away and sleeps; the program keeps it until a wait inside
 * attend() finds the deadline reached, or until it ends. The other members need no lock of their
 * own, because each side touches them only during its turn.
 */
#include "drive/stepper.hpp"

#include <algorithm>
#include <utility>

namespace drive {

Stepper::Stepper(std::function<int()> program, const platform::headless::Equipment& equipment) {
    platform::headless::set_up(equipment, this);
    platform::reset_keyboard();
    thread_ = std::thread([this, program = std::move(program)] {
        wait_for_turn(Side::program);
        run_to_its_end(program);
        hand_over_to(Side::caller);
    });
}

Stepper::~Stepper() {
    // Set before the turn is given, so that a program asleep in attend() sees it on waking and
    // unwinds. The machine lets go of this object only after the join, since the unwinding may
    // still call it.
    abandoned_ = true;
    hand_over_to(Side::program);
    thread_.join();
    platform::headless::set_up({}, nullptr);
}

void Stepper::run(Stretch stretch) {
    // An ended program has no thread left to give the turn back, so waiting for it would never
    // finish.
    if (exit_code_) return;
    deadline_ = platform::machine_time() + stretch.at_most;
    after_ready_ = stretch.after_ready;
    hand_over_to(Side::program);
    wait_for_turn(Side::caller);
    if (uncaught_) std::rethrow_exception(std::exchange(uncaught_, nullptr));
}

platform::Samples Stepper::attend(platform::Samples time) {
    if (running_ == Side::caller) return time;  // a wait in the test itself

    const platform::Samples now = platform::machine_time();
    if (after_ready_ && platform::program_waits_for_key()) {
        // Readiness can only bring the end nearer: with a deadline of 10,000, now at 3,000 and 500
        // after ready, it becomes 3,500.
        deadline_ = std::min(deadline_, now + *after_ready_);
        after_ready_.reset();
    }
    if (!abandoned_) {
        if (now < deadline_) return std::min(time, deadline_);
        hand_over_to(Side::caller);
        wait_for_turn(Side::program);
        if (!abandoned_) return now;  // first let the new keys in
    }

    // The destructors that run meanwhile may wait too.
    if (std::uncaught_exceptions() == 0) throw Abandoned{};
    // Throwing again during unwinding could terminate the process, so such a wait gets its full
    // time.
    return time;
}

void Stepper::run_to_its_end(const std::function<int()>& program) {
    try {
        exit_code_ = program();
    } catch (const platform::ProgramExit& exit) {
        exit_code_ = exit.code;
    } catch (const Abandoned&) {
    } catch (...) {
        exit_code_ = platform::kUncaughtExceptionCode;
        if (!platform::report_crash({.code = *exit_code_})) uncaught_ = std::current_exception();
    }
}

void Stepper::hand_over_to(Side side) {
    const std::lock_guard lock(mutex_);
    running_ = side;
    turn_changed_.notify_all();
}

void Stepper::wait_for_turn(Side side) {
    std::unique_lock lock(mutex_);
    // The condition also covers a turn that was handed over before this wait began.
    turn_changed_.wait(lock, [&] { return running_ == side; });
}

}  // namespace drive
