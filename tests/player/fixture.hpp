// A directory with short songs in it, for the player to be started in.
#pragma once

#include <gmock/gmock.h>

#include "drive/run.hpp"
#include "drive/temp_directory.hpp"
#include "formats/module.hpp"
#include "player/player.hpp"

namespace player::test {

using drive::Run;
using testing::HasSubstr;
using testing::Not;

inline constexpr int kAudible = 1000;

// Every order entry is the same pattern, which holds one long note; a line lasts 120 ms.
inline std::unique_ptr<engine::Song> tune(int orders = 2, int lines = 8) {
    auto song = engine::make_empty_song();
    song->data.patt_len = lines;
    song->data.instruments[1] = {.fm_data = {0x21, 0x21, 0x3F, 0x00, 0xF0, 0xF0, 0x0F, 0x0F, 0, 0, 0}};
    song->patterns[0][1][0] = {.note = 49, .instrument = 1};
    std::fill_n(song->data.pattern_order.begin(), orders, 0);
    return song;
}

inline base::Bytes module_of(const std::unique_ptr<engine::Song>& song) {
    return formats::write_q9m(song->data, song->patterns);
}

struct Player : testing::Test {
    using Run = drive::Run;

    drive::TempDirectory files;
};

}  // namespace player::test
