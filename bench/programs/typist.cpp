/*
 * Plays a list of keyboard steps into the running program from within its sleeps. Each sleep first
 * offers take_turn a chance to post the front step's keys or, once those are out, to check screen
 * and clock and retire the step. When keys were posted the sleep returns at once, so the program
 * can read them; otherwise the real host sleeps.
 */
#include "typist.hpp"

#include <algorithm>
#include <sstream>
#include <utility>

#include "drive/key_names.hpp"

namespace bench {
namespace {

void tap(const std::string& chords) {
    std::istringstream words(chords);
    for (std::string names; words >> names;) {
        drive::Chord chord = drive::chord_named(names);
        platform::post_keys(chord);
        for (platform::HostKey& key : chord) key.pressed = false;
        platform::post_keys(chord);
    }
}

bool screen_shows(std::string_view text) {
    const auto& cells = platform::monitor().text;
    const auto same = [](platform::TextCell cell, char character) { return cell.character == character; };
    return std::search(cells.begin(), cells.end(), text.begin(), text.end(), same) != cells.end();
}

}  // namespace

Typist::Typist(const Steps& steps) : real_(platform::host()), steps_(steps.begin(), steps.end()) {
    platform::plug_in(this);
}

void Typist::sleep_until(Samples time) {
    if (!take_turn()) real_.sleep_until(time);
}

bool Typist::take_turn() {
    if (steps_.empty() || !platform::program_waits_for_key()) return false;
    Step& step = steps_.front();
    if (!step.keys.empty()) {
        tap(std::exchange(step.keys, {}));
        if (step.typed) step.typed();
        return true;
    }
    // The deadline is set once, at the first sight of the text, so text that vanishes later does
    // not prolong the step.
    if (!step_ends_ && screen_shows(step.then_shown)) step_ends_ = now() + platform::samples_in(step.milliseconds);
    if (step_ends_ && now() >= *step_ends_) {
        if (step.end) step.end();
        steps_.pop_front();
        step_ends_.reset();
    }
    return false;
}

}  // namespace bench
