// The real tracker, started in a temporary directory. Between two scripts a test may read and change its state.
//
//     drive::Tracker tracker{{"/cfg:octave=2"}};
//     drive::compose_tune();
//     tracker("tap F5\n wait 500");
//     EXPECT_TRUE(tracker.shows("PLAYiNG"));
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drive/run.hpp"
#include "drive/temp_directory.hpp"
#include "engine/current_song.hpp"
#include "shell/tracker.hpp"

namespace drive {

// A base of its own, so that the directory is there before the program starts.
struct TrackerDirectory {
    explicit TrackerDirectory(std::string_view ini) {
        if (!ini.empty()) files.write("zenkovra.ini", ini);
    }

    TempDirectory files;
};

// One for each test: the program's state is not reset between two of them.
class Tracker : public TrackerDirectory, public Run {
public:
    explicit Tracker(std::vector<std::string> arguments = {}, std::string_view ini = {},
                     const Equipment& equipment = {})
        : TrackerDirectory(ini), Run(shell::run, std::move(arguments), equipment) {}

    // Whether a text, in UTF-8, is anywhere on the screen.
    bool shows(std::string_view text) const { return screen().find(text) != std::string::npos; }
};

// A loud sine that sounds at once and holds until it is released.
inline constexpr engine::tZENKOVRA_INS kOrgan{.fm_data = {0x21, 0x21, 0x3F, 0x00, 0xF0, 0xF0, 0x0F, 0x0F, 0, 0, 0}};

// An event of the current song, to read or to set without marking the song as changed.
inline engine::tCHUNK& event_at(int track, int line, int pattern = 0) {
    return engine::pattern_data[pattern][track][line];
}

// Makes a song of the patterns 0 and 1, with a note of the organ, as instrument 1, on every fourth line of track 1.
inline void compose_tune() {
    engine::songdata.instruments[1] = kOrgan;
    for (int pattern = 0; pattern < 2; ++pattern) {
        engine::songdata.pattern_order[pattern] = pattern;
        for (int line = 0; line < engine::songdata.patt_len; line += 4) {
            event_at(1, line, pattern) = {.note = static_cast<std::uint8_t>(37 + line / 4 % 12), .instrument = 1};
        }
    }
}

}  // namespace drive
