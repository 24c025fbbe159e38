/*
 * Turns moves such as a tap or typed text into key events for a tracker that runs in this same
 * process, and lets it go on for a while. Posted keys wait until `run` gives the program time, so
 * moves that only post, such as `rush`, take effect during a later one. `run` is also where the
 * end of the program comes to light, as `ProgramEnded`, while `settle` throws `Failure` if the
 * program does not come to wait for a key.
 */
#include "monkey/hands.hpp"

#include <sys/time.h>

#include <algorithm>
#include <cstdio>

#include "drive/key_names.hpp"
#include "platform/host.hpp"
#include "shell/tracker.hpp"
#include "ui/screen.hpp"

namespace monkey {
namespace {

using platform::samples_in;

constexpr drive::Stretch kWhileHeld{.at_most = samples_in(30), .after_ready = 0};
constexpr drive::Stretch kUntilReady{.at_most = samples_in(60'000), .after_ready = 0};

// Ends the process with SIGVTALRM if the program computes for this long without a wait. It is processor time, so a
// busy machine raises no false alarm.
void wind_up_watchdog() {
    // `run` sets the timer anew each time, so the 30 seconds count for one stretch and not for the
    // whole trial. Without an interval it fires once.
    constexpr itimerval kPatience{.it_value = {.tv_sec = 30}};
    setitimer(ITIMER_VIRTUAL, &kPatience, nullptr);
}

std::vector<platform::TextCell> row_of_screen(int y) {
    const auto first = ui::main_screen.cells.begin() + ui::calc_cell_offset(1, y);
    return {first, first + ui::geometry.max_columns};
}

}  // namespace

Hands::Hands(std::vector<std::string> arguments, const platform::headless::Equipment& equipment, Log log)
    : program_([=] { return shell::run(arguments); }, equipment), log_(log) {}

// The program gets time both after the press and after the release, so it can see the keys down
// before they go up. If it ends in between, `run` throws and the release is not posted.
void Hands::tap(const std::string& chord) {
    note("tap", chord);
    const drive::Chord keys = drive::chord_named(chord);
    post(keys, /*pressed=*/true);
    run(kWhileHeld);
    post(keys, /*pressed=*/false);
    run(kWhileHeld);
}

void Hands::type(std::string_view text) {
    note("type", text);
    for (const char character : text) {
        // The whole text is queued before the program runs again, so it arrives as a burst.
        for (const bool pressed : {true, false}) post(drive::chord_that_types(character), pressed);
    }
    settle();
}

void Hands::rush(const std::string& chord) {
    note("rush", chord);
    for (const bool pressed : {true, false}) post(drive::chord_named(chord), pressed);
}

void Hands::hold(const std::string& chord) {
    note("down", chord);
    post(drive::chord_named(chord), /*pressed=*/true);
    run(kWhileHeld);
}

void Hands::let_go() {
    note("# all keys up");
    platform::release_all_keys();
}

void Hands::wait(int milliseconds) {
    note("wait", std::to_string(milliseconds));
    run({.at_most = samples_in(milliseconds)});
}

void Hands::move_mouse(platform::Point distance) {
    note("# mouse");
    platform::move_mouse(distance);
}

void Hands::close_window() {
    note("# close the window");
    platform::request_close();
}

void Hands::settle() {
    platform::release_all_keys();
    run(kUntilReady);
    if (!platform::program_waits_for_key()) throw Failure("the program no longer asks for keys");
}

// The display may be a few frames behind, so this goes by the screen in memory.
bool Hands::sees(std::string_view text) const {
    const auto& cells = ui::main_screen.cells;
    const auto same = [](platform::TextCell cell, char character) { return cell.character == character; };
    // The cells are one long row, so a text may also match across the end of a screen line.
    return std::search(cells.begin(), cells.end(), text.begin(), text.end(), same) != cells.end();
}

std::string Hands::screen() const {
    std::string text;
    for (int y = 1; y <= ui::geometry.scr_rows; ++y) text += drive::to_utf8(row_of_screen(y)) + '\n';
    return text;
}

void Hands::note(std::string_view move, std::string_view operand) const {
    if (log_ == Log::off) return;
    std::puts((std::string(move) + ' ' + std::string(operand)).c_str());
    // Flushed before the move is carried out, so a log that stops with a crash still shows the
    // move that led to it.
    std::fflush(stdout);
}

void Hands::post(std::vector<platform::HostKey> chord, bool pressed) {
    // Keys go up in the opposite order, so the first key of a chord, such as a modifier, outlasts
    // the others.
    if (!pressed) std::reverse(chord.begin(), chord.end());
    for (platform::HostKey& key : chord) key.pressed = pressed;
    platform::post_keys(chord);
    // Counts a chord once, at its press, however many keys it has.
    keys_pressed_ += pressed;
}

void Hands::run(drive::Stretch stretch) {
    wind_up_watchdog();
    program_.run(stretch);
    if (const auto code = program_.exit_code()) throw ProgramEnded{*code};
}

}  // namespace monkey
