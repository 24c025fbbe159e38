// The whole tracker, for the tests of the instrument windows.
#pragma once

#include <gmock/gmock.h>

#include "base/bytes.hpp"
#include "base/strings.hpp"
#include "drive/tracker.hpp"
#include "engine/current_song.hpp"
#include "engine/instrument_pairs.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "workspace/editing_state.hpp"

namespace editors::test {

using engine::songdata;
using testing::HasSubstr;
using testing::Not;

// Sustains while its key is down. Both operators can be heard, and their levels differ.
inline constexpr engine::tZENKOVRA_INS kReed{{0x21, 0x21, 0x10, 0x02, 0xF0, 0xF0, 0x0F, 0x0F, 0, 0, 0x04}, 0, 0, 0};

// The fourteen bytes of an instrument.
inline std::string record(int instrument) {
    std::string text;
    for (const int byte : base::bytes_of(songdata.instruments[instrument])) text += base::byte2hex(byte) + ' ';
    return base::TrimStr(text);
}

class InstrumentWindows : public testing::Test {
protected:
    void repeat(int times, const std::string& key) {
        for (int i = 0; i < times; ++i) run("tap " + key);
    }

    // Instruments 1 and 2 as a pair, in a song whose first two tracks have four operators.
    static void make_pair() {
        songdata.track_4op_flags = 0x01;
        engine::add_4op_flag(songdata, 1);
    }

    // Three patterns, the first of which begins with a note of instrument 1 on track 7.
    static void make_song() {
        songdata.instruments[1] = kReed;
        engine::pattern_data[0][7][0] = {.note = 49, .instrument = 1, .commands = {}};
        for (int order = 0; order < 3; ++order) songdata.pattern_order[order] = order;
    }

    drive::Tracker run;
};

}  // namespace editors::test
