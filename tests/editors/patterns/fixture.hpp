// Events as the pattern view writes them, so that a test reads like the screen.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "drive/tracker.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "engine/tracks.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/marked_block.hpp"
#include "workspace/note_names.hpp"

namespace pattern_test {

using base::config;
using drive::event_at;
using drive::Tracker;
using testing::ElementsAre;
using testing::HasSubstr;
using namespace engine;
using namespace workspace;

// "C-4 01", "!C-4 01" for a fixed note, "OFF 00" or "... 00".
inline std::string note_at(int track, int line, int pattern = 0) {
    const tCHUNK& event = event_at(track, line, pattern);
    std::string name =
        is_fixed_note(event.note) ? '!' + note_names(event.note - kFixedNoteMark) : note_names(event.note);
    if (event.note == 0) name = "...";
    if (event.note == kKeyOff) name = "OFF";
    return name + ' ' + base::byte2hex(event.instrument);
}

inline std::string effect_at(int track, int line, int column = 1) {
    const Command command = event_at(track, line).commands[column];
    return effect_letter(command.effect) + base::byte2hex(command.param);
}

inline Command effect(const std::string& text) {
    return command(effect_code_of_letter(text[0]).value(), base::Str2Num(text.substr(1), 16));
}

// Gives the first lines of a track these instruments, by which they can be told apart.
inline void number_lines(int track, const std::vector<int>& numbers, int pattern = 0) {
    int line = 0;
    for (const int number : numbers) event_at(track, line++, pattern).instrument = number;
}

inline std::vector<int> line_numbers(int track, int count, int pattern = 0) {
    std::vector<int> numbers;
    for (int line = 0; line < count; ++line) numbers.push_back(event_at(track, line, pattern).instrument);
    return numbers;
}

// The loudest sample from now until a little later.
inline int loudness(Tracker& tracker, int milliseconds = 100) {
    tracker.forget_sound();
    tracker("wait " + std::to_string(milliseconds));
    return drive::peak(tracker.sound());
}

inline constexpr int kAudible = 1000;
inline constexpr int kSilent = 50;

}  // namespace pattern_test
