// The tracker, with short ways to lay out events and to read them back.
#pragma once

#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <vector>

#include "drive/tracker.hpp"

namespace tools::test {

using drive::event_at;
using Bytes = std::vector<int>;

class EditingTool : public testing::Test {
protected:
    // From the top of a track, all with instrument 1.
    static void put_notes(const Bytes& notes, int track = 1) {
        int line = 0;
        for (const int note : notes) event_at(track, line++) = {static_cast<std::uint8_t>(note), 1, {}};
    }

    static Bytes notes(int count, int track = 1) {
        Bytes found;
        for (int line = 0; line < count; ++line) found.push_back(event_at(track, line).note);
        return found;
    }

    // One event in the block that `kMarkBlock` marks, and then one that each wider scope adds: the cursor's track, the
    // pattern, the song.
    static std::vector<engine::tCHUNK*> probes() {
        return {&event_at(1, 1), &event_at(1, 63), &event_at(9, 0), &event_at(2, 5, 127)};
    }
    static void set_probes(const engine::tCHUNK& event) {
        for (engine::tCHUNK* probe : probes()) *probe = event;
    }
    static Bytes probed(std::uint8_t engine::tCHUNK::*field) {
        Bytes found;
        for (const engine::tCHUNK* probe : probes()) found.push_back(probe->*field);
        return found;
    }

    static constexpr char kMarkBlock[] = "tap Home Shift+Down Shift+Down Shift+Down";

    drive::Tracker run;
};

}  // namespace tools::test
