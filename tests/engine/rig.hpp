// A song written as text, played tick by tick, with an eye on the chip.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "drive/recorder.hpp"
#include "engine/clock.hpp"
#include "engine/current_song.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "engine/tracks.hpp"

namespace engine {

// Instrument 1 is an FM voice with levels 10h and 05h; instrument 2 is the same, but additive.
class Rig : public testing::Test {
protected:
    Rig() { new_song(); }

    // Of 20 tracks at speed 3, with patterns 0 to 7 in order.
    void new_song();

    // Lines are parted by "|". A line's words are "n49" (a note), "off", "i1" (an instrument) and up to two commands.
    static void write(const std::string& lines, int track = 1, int pattern = 0, int first_line = 0);

    // Starts the song and runs up to the tick that plays its first line.
    void start();
    static void run_lines(int count);

    // What the probe says after each tick of so many lines, in the form "1 2 3|4 5 6".
    static std::string watch_lines(int count, const std::function<std::string()>& probe);
    // Order entry and line, as "0:12", of each of the next lines.
    static std::string positions(int count);

    // The writes since the last call, as "48=3F 4B=3F".
    std::string take_writes();
    // Two registers as four digits.
    std::string word(int high, int low) const;
    std::string track1_frequency() const { return word(0xB3, 0xA3); }
    std::string track1_levels() const { return word(0x48, 0x4B); }

    drive::Recorder chip;
};

std::vector<std::string> split(const std::string& text, char separator);

}  // namespace engine
