/*
 * Checks the questions asked of a song's data and the repairs made to it, without playing
 * anything. The tests share the global songdata and set up the parts they look at. Order entries
 * from 0x80 up are jumps to the entry in their low bits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/bytes.hpp"
#include "engine/instrument_pairs.hpp"
#include "engine/song_check.hpp"
#include "engine/song_queries.hpp"

namespace engine {
namespace {

void set_order(const std::vector<int>& entries) {
    // Unused entries become jumps to entry 0, so a list ends by repeating itself.
    songdata.pattern_order.fill(kOrderJump);
    std::copy(entries.begin(), entries.end(), songdata.pattern_order.begin());
}

std::vector<int> pairs() {
    const tINS_4OP_FLAGS& list = songdata.ins_4op_flags;
    return {list.pairs.begin(), list.pairs.begin() + list.count};
}

TEST(Song, TheOrderIsCountedUpToItsEndOrItsRepeat) {
    // Jumps and skipped entries count too: {0, 0x83, 9, 1, 2} goes from entry 1 to 3 and ends
    // after entry 4, which makes 5.
    const std::pair<std::vector<int>, int> cases[] = {
        {{}, 0},
        {{0, 1, 2}, 3},
        {{0, 1, 2, 0x81}, 3},
        {{0, 0x83, 9, 1, 2}, 5},
        {{0, 1, 2, 0x84, 3, 0x81}, 5},
        {std::vector(128, 0), 128},
    };
    for (const auto& [entries, count] : cases) {
        set_order(entries);
        EXPECT_EQ(count_order(), count) << testing::PrintToString(entries);
    }
}

TEST(Song, PatternsAreFoundInPlayingOrder) {
    set_order({0x83, 7, 9, 5, 7});
    // Entry 5 jumps to 0 and that one on to 3. Pattern 7 is therefore found at 4 and not at 1, and
    // 9 is never reached.
    EXPECT_EQ(calc_following_order(5), 3);
    EXPECT_EQ(calc_pattern_pos(7), 4);
    EXPECT_EQ(calc_pattern_pos(9), std::nullopt);

    set_order({0x81, 0x80});
    EXPECT_EQ(calc_following_order(0), std::nullopt);

    set_order(std::vector(128, 0));
    songdata.pattern_order[127] = 1;
    EXPECT_EQ(calc_pattern_pos(1), 127);
}

TEST(Song, EventsAreCountedAndAJumpHasNone) {
    put_chunk(kOrderJump, 0, 1, {.note = 1});
    EXPECT_EQ(get_chunk(kOrderJump, 0, 1), tCHUNK{});
    EXPECT_TRUE(song_untouched);
    EXPECT_EQ(count_patterns(), 0);

    put_chunk(5, 255, 20, {.note = 1});
    songdata.instruments[200].perc_voice = 1;
    EXPECT_FALSE(song_untouched);
    // The count is the highest used pattern plus one, whereas instruments count from 1 and give
    // 200 itself.
    EXPECT_EQ(count_patterns(), 6);
    EXPECT_EQ(count_instruments(), 200);
}

TEST(Song, TheCheckBoundsCountsAndLeavesIndexesAlone) {
    for (std::uint8_t& byte : base::writable_bytes_of(songdata)) byte = 0xFF;
    // A pair is its first instrument and the next. 0 is no instrument, 4 overlaps the pair 3 and
    // 4, and so does 2 through 3.
    songdata.ins_4op_flags.pairs = {0, 3, 4, 9, 2, 254};
    check_song(songdata);
    EXPECT_EQ(std::tuple(+songdata.patt_len, +songdata.nm_tracks, +songdata.macro_speedup), std::tuple(256, 20, 3));
    EXPECT_EQ(pairs(), (std::vector{3, 9, 254}));
    EXPECT_EQ(base::bytes_of(songdata.pattern_names[127])[0], 42);
    EXPECT_EQ(base::bytes_of(songdata.message_board.lines[20])[0], 50);
    EXPECT_EQ(songdata.instruments[1].panning, 0xFF);

    base::zero(songdata);
    check_song(songdata);
    EXPECT_EQ(std::tuple(+songdata.tempo, +songdata.patt_len, +songdata.nm_tracks), std::tuple(50, 1, 1));
}

TEST(Song, InstrumentPairsNeverOverlapAndShowInTheNames) {
    clear_songdata(songdata);
    // 255 would overlap the pair at 254, and the second 1 adds nothing; the list is kept sorted.
    for (const int first : {6, 254, 255, 4, 1, 1}) add_4op_flag(songdata, first);
    EXPECT_EQ(pairs(), (std::vector{1, 4, 6, 254}));
    update_4op_markers(songdata);

    // The pair 5 and 6 displaces both 4 and 6, which share an instrument with it. Removing 2 does
    // nothing, since no pair begins there.
    add_4op_flag(songdata, 5);
    remove_4op_flag(songdata, 2);
    EXPECT_EQ(pairs(), (std::vector{1, 5, 254}));
    EXPECT_EQ(get_4op_pair_of(songdata, 255), (InstrumentPair{254, 255}));
    EXPECT_EQ(get_4op_pair_of(songdata, 4), std::nullopt);

    set_instrument_marker(songdata, 1, '\x10');
    update_4op_markers(songdata);
    std::string markers;
    for (int instrument = 1; instrument <= 7; ++instrument) markers += instrument_marker(songdata, instrument);
    // Instrument 1 keeps the marker it was given, while the marks of the displaced pairs are gone
    // from 4 and 7.
    EXPECT_EQ(markers, "\x10\xAD  \xAC\xAD ");
}

}  // namespace
}  // namespace engine
