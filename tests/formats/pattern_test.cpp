/*
 * Writes a pattern to a file of its own, reads it back into another place, and reads hand-built
 * files of versions 1 to 11. read_q9p only returns the file; put_pattern then copies it into a
 * song and names it.
 */
#include "formats/pattern.hpp"

#include <gtest/gtest.h>

#include "formats/fixtures.hpp"

namespace formats::test {
namespace {

using namespace engine;

TEST(PatternFile, ComesBackEqualInAnotherPlace) {
    const auto song = make_full_song();
    const Bytes bytes = write_q9p(song->data, song->patterns, 8);
    EXPECT_EQ(bytes[15], 11);
    const auto file = read_q9p(bytes);
    ASSERT_TRUE(file);

    // Only the first character differs from the usual prefix, and it has to survive while the
    // description is replaced.
    song->data.pattern_names[0] = '\x10' + pattern_name_prefix(0).substr(1);
    put_pattern(song->data, song->patterns, 0, *file, "/songs/A.Q9P");
    EXPECT_TRUE(same(song->patterns[0], song->patterns[8]));
    EXPECT_EQ(song->data.pattern_names[0].view(), "\x10PAT_00  \xF7 " + pattern_description(song->data, 8));
}

TEST(PatternFile, EveryVersionOverwritesWhatItCovers) {
    for (int version = 1; version <= 11; ++version) {
        SCOPED_TRACE(version);
        const int tracks = version <= 4 ? 9 : version <= 8 ? 18 : 20;
        Data payload;
        if (version <= 4) payload.at(0, {0, 0, 15, 0xF5}).at(36, {49, 0, 15, 0xA3}).pad(2304);
        if (version >= 5) payload.at(version <= 8 ? 4 : 6, {49, 0, 35, 0x63}).pad(version <= 8 ? 4608 : 30'720);
        if (version >= 10) payload.add_string(version == 10 ? "intro" : "").pad(30'751);
        const auto file = read_q9p(build_file(kPattern, {version, version <= 8 ? 2 : 4}, {payload}));
        ASSERT_TRUE(file);

        const auto song = make_empty_song();
        Pattern& pattern = song->patterns[3];
        // A note in every cell shows what a file leaves alone: the lines from 64 on and the tracks
        // above its own, up to version 8.
        for (Track& track : pattern) track.fill({.note = 1});
        put_pattern(song->data, song->patterns, 3, *file, "/songs/A.Q9P");
        EXPECT_EQ(pattern[1][0], tCHUNK{});
        EXPECT_EQ(pattern[1][1], (tCHUNK{49, 0, {command(Extended::carrier_attack, 3)}}));
        EXPECT_EQ(pattern[tracks][63].note, 0);
        EXPECT_EQ(pattern[tracks][64].note, version <= 8);
        EXPECT_EQ(pattern[std::min(tracks + 1, kTracks)][0].note, version <= 8);
        // Without a stored description the file name is used, in lower case.
        EXPECT_EQ(pattern_description(song->data, 3), version == 10 ? "intro" : "a.q9p");
    }
}

TEST(PatternFile, AShortPayloadIsCorruptedAndOnlyAGoodHeaderStopsPlayback) {
    // Each size is one byte short for its version.
    for (const auto& [version, size] : {std::pair{4, 2303}, {8, 4607}, {9, 30'719}, {11, 30'750}}) {
        const auto file = read_q9p(build_file(kPattern, {version, version <= 8 ? 2 : 4}, {Data().pad(size)}));
        EXPECT_EQ(file.error(), LoadError::corrupted) << version;
        EXPECT_TRUE(file.result().stops_playback());
    }
    EXPECT_FALSE(read_q9p(build_file(kPattern, {12, 4}, {{0}})).result().stops_playback());
}

}  // namespace
}  // namespace formats::test
