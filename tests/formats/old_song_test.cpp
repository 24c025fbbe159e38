/*
 * Reads module and tiny module files of versions 1 to 8, built byte by byte, and checks the songs
 * they turn into. Versions 1 to 4 store nine tracks line by line and 5 to 8 store eighteen track
 * by track, which is why there are two offset functions. The effect tests send a list of cells
 * through load_version_4 and get each converted effect back from effect_at as one number. The
 * pattern order matters there too, since an envelope effect depends on the switches that were
 * played before it.
 */
#include <gmock/gmock.h>

#include "formats/fixtures.hpp"
#include "formats/module.hpp"

namespace formats::test {
namespace {

using namespace engine;
using testing::ElementsAre;

// 16 patterns of 2304 bytes, or 8 of 4608.
constexpr int kGroupSize = 36'864;

int nine_track_offset(int pattern, int track, int line) { return pattern * 2304 + line * 36 + (track - 1) * 4; }
int eighteen_track_offset(int pattern, int track, int line) { return pattern * 4608 + (track - 1) * 256 + line * 4; }

// As effect * 100h + parameter.
int effect_at(const Song& song, int pattern, int track, int line) {
    const Command command = song.patterns[pattern][track][line].commands[1];
    return static_cast<int>(command.effect) << 8 | command.param;
}

// Effect and parameter are the old numbers, as the file stores them.
struct Cell {
    int pattern, track, line;
    std::uint8_t effect, param;
};

// The order is laid over 128 bytes of 0x80, so entries that a test leaves out stay 0x80. The load
// is checked with EXPECT_TRUE because the ASSERT macros cannot be used in a function that returns
// a value.
std::unique_ptr<Song> load_version_4(const Data& order, const std::vector<Cell>& cells) {
    Data group;
    // Two bytes on from the start of the cell, behind note and instrument.
    for (const Cell& c : cells) group.at(nine_track_offset(c.pattern, c.track, c.line) + 2, {c.effect, c.param});
    const Data record = Data().at(11'586, Bytes(128, 0x80)).at(11'586, order).add({50, 6, 0});
    auto song = make_empty_song();
    EXPECT_TRUE(read_q9m(build_file(kModule, {4, 2, 5, {4}}, {record, group.pad(kGroupSize)}), {}, *song).ok());
    return song;
}

TEST(OldSong, EveryVersionOfBothFormats) {
    for (int version = 1; version <= 8; ++version) {
        const bool nine = version <= 4;
        const std::uint8_t tracks = nine ? 9 : 18;
        // The second pattern of the second group, 16 + 1 or 8 + 1, so that a wrong group size
        // would put the notes elsewhere.
        const std::uint8_t last_pattern = nine ? 17 : 9;
        // Instruments take 13 bytes, so this is number 250. Byte 11, the panning, counts only from
        // version 5 on; 0xFD in byte 12 is a finetune of -3.
        const Data instruments = Data().at(249 * 13, {0x21}).at(249 * 13 + 11, {2, 0xFD});
        const Data order = Data{last_pattern}.pad(128);
        const Data first_group = Data{13, 1}.pad(nine ? 2304 : 4608);
        const int offset = nine ? nine_track_offset(1, 9, 63) : eighteen_track_offset(1, 18, 63);
        const Data second_group = Data().at(offset, {49, 250, 22, 0x3A}).at(offset - 2, {22, 0x0A});

        Data record = Data().string_at(0, "title").string_at(43, "author");
        // A name has 33 bytes for 32 characters, and 9 of prefix with 23 of text fill it to the
        // end. The prefix is expected back in its standard form, without the question mark.
        record.string_at(86 + 249 * 33, "?iNS_FA\xF7 twenty-three characters").at(8336, instruments).add(order);
        Data tiny_fields = {static_cast<std::uint8_t>(last_pattern + 1), 70, 5};
        // One block for the record and enough groups for 64 patterns, 4 of 16 or 8 of 8, give 5 or
        // 9 lengths. A tiny module has two blocks before its groups, hence 6 or 10.
        const Bytes module = build_file(kModule, {version, 2, nine ? 5u : 9u, {tiny_fields[0]}},
                                        {record.add({70, 5, 0x26}), first_group, second_group});
        const Bytes tiny =
            build_file(kTinyModule, {version, 2, nine ? 6u : 10u, nine ? tiny_fields : tiny_fields.add({0x26})},
                       {instruments, order, first_group, second_group});

        for (const bool is_tiny : {false, true}) {
            SCOPED_TRACE(testing::Message() << "version " << version << (is_tiny ? ", tiny" : ""));
            const auto song = make_empty_song();
            const tFIXED_SONGDATA& data = song->data;
            const LoadResult result = is_tiny ? read_q9t(tiny, {}, *song) : read_q9m(module, {}, *song);
            ASSERT_EQ(module_format_code(result), (is_tiny ? 3 : 1) + !nine);
            EXPECT_THAT(
                (std::vector<int>{data.tempo, data.speed, data.patt_len, data.nm_tracks, data.pattern_order[0]}),
                ElementsAre(70, 5, 64, tracks, last_pattern));
            EXPECT_EQ(data.composer.view(), is_tiny ? "" : "author");
            EXPECT_EQ(data.instrument_names[250].view(),
                      instrument_name_prefix(250) + (is_tiny ? "" : "twenty-three characters"));
            EXPECT_EQ(data.instruments[250], (tZENKOVRA_INS{{0x21}, nine ? kPanCenter : kPanRight, -3, kMelodic}));
            // The byte 0x26 turns into 0x30 for the track. Nine-track tiny files do not have that
            // byte, so they give 0.
            EXPECT_EQ(data.initial_lock_settings[20], is_tiny && nine ? 0 : 0x30);
            EXPECT_EQ(song->patterns[0][1][0].note, 13);
            EXPECT_EQ(song->patterns[last_pattern - 1][1][0].note, 0) << "nothing is left of the group before";
            EXPECT_EQ(song->patterns[last_pattern][tracks][63].instrument, 250);
            EXPECT_EQ(effect_at(*song, last_pattern, tracks, 63), nine ? 0x163A : 0x2443);
            if (nine) continue;
            EXPECT_EQ(effect_at(*song, last_pattern, tracks, 62), 0x245A);
        }
    }
}

TEST(OldSong, WithoutAdjustingTheTrackCountIsOnlyRaised) {
    const Bytes file = build_file(kModule, {4, 2, 5, {1}}, {Data().pad(11'717)});
    for (const auto& [before, after] : {std::pair{6, 9}, {12, 12}}) {
        const auto song = make_empty_song();
        song->data.nm_tracks = before;
        ASSERT_TRUE(read_q9m(file, {.adjust_tracks = false}, *song).ok());
        EXPECT_EQ(song->data.nm_tracks, after);
    }
}

TEST(OldSong, NineTrackEffectsGetTheirNewNumbers) {
    // 0xFF5 and 0xFF6 are not in this list because they change what 0xFA to 0xFD turn into on the
    // lines after them.
    const std::pair<int, int> kCases[] = {
        {0x037, 0x0037}, {0x111, 0x0111},  {0x211, 0x0211}, {0x311, 0x0711}, {0x411, 0x0811}, {0x511, 0x0311},
        {0x611, 0x0511}, {0x711, 0x0411},  {0x811, 0x0611}, {0x920, 0x120B}, {0x902, 0x090B}, {0x900, 0x0000},
        {0xA11, 0x0C11}, {0xB11, 0x0D11},  {0xC11, 0x0B11}, {0xD11, 0x0F11}, {0xE11, 0x0E11}, {0xF01, 0x2301},
        {0xF11, 0x2311}, {0xF22, 0x132F},  {0xF25, 0x13F1}, {0xF29, 0x1329}, {0xF32, 0x2442}, {0xF42, 0x2452},
        {0xF52, 0x0A20}, {0xF62, 0x0A02},  {0xF72, 0x1420}, {0xF82, 0x1402}, {0xF9F, 0x1510}, {0xFA3, 0x2323},
        {0xFB3, 0x2333}, {0xFC3, 0x2343},  {0xFD3, 0x2353}, {0xFE3, 0x23A3}, {0xFF0, 0x23F0}, {0xFF1, 0x23F2},
        {0xFF2, 0x23F3}, {0xFF3, 0x23F4},  {0xFF4, 0x23F5}, {0xFF7, 0x23F7}, {0xFF8, 0x23F6}, {0xFF9, 0x23F8},
        {0xFFA, 0x0000}, {0x1042, 0x1042},
    };
    std::vector<Cell> cells;
    for (const auto& [old, converted] : kCases) {
        // The index of a case is also its line, so the list can have at most 64 entries. 0x920 is
        // split into effect 0x09 and parameter 0x20.
        cells.push_back({0, 1, static_cast<int>(cells.size()), static_cast<std::uint8_t>(old >> 8),
                         static_cast<std::uint8_t>(old)});
    }
    const auto song = load_version_4({0}, cells);
    for (const Cell& cell : cells) {
        EXPECT_EQ(effect_at(*song, 0, 1, cell.line), kCases[cell.line].second) << std::hex << kCases[cell.line].first;
    }
}

TEST(OldSong, EnvelopeEffectsFollowTheirSwitchInPlayingOrder) {
    const std::vector<Cell> cells = {
        {0, 1, 0, 15, 0xA3}, {0, 2, 0, 15, 0xD3}, {0, 3, 0, 15, 0xA3},   // played after pattern 1
        {1, 1, 0, 15, 0xF5},                                             // aims track 1 at the carrier
        {1, 1, 9, 11, 0x00}, {1, 2, 9, 15, 0xF5}, {1, 3, 10, 15, 0xF5},  // on the line of a break, and behind it
        {2, 1, 0, 15, 0xF6}, {2, 1, 1, 15, 0xB3},                        // back to the modulator
        {3, 1, 0, 15, 0xC3},                                             // after the second visit to pattern 1
    };
    const auto song = load_version_4({1, 0, 0x85, 2, 0, 1, 3}, cells);
    std::vector<int> effects;
    for (const Cell& cell : cells) effects.push_back(effect_at(*song, cell.pattern, cell.track, cell.line));
    // Tracks 1 and 2 are switched before pattern 0, so 0xA3 gives 0x2363 rather than 0x2323, and
    // 0xD3 gives 0x2393 rather than 0x2353. Track 3 has its switch behind the break, where it has
    // no effect. Pattern 1 is listed twice but its break is converted once: 0xB00 becomes 0x0D00,
    // which a second pass would turn into 0x0F00.
    EXPECT_THAT(effects, ElementsAre(0x2363, 0x2393, 0x2323, 0, 0x0D00, 0, 0, 0, 0x2333, 0x2383));

    // With 0x81 as the first entry no switch takes effect: 0xA3 gets its plain number, and the
    // switch itself is left as 0xFF00 instead of being removed.
    const auto unplayed = load_version_4({0x81, 1, 0}, cells);
    EXPECT_EQ(effect_at(*unplayed, 0, 1, 0), 0x2323);
    EXPECT_EQ(effect_at(*unplayed, 1, 1, 0), 0xFF00);
}

}  // namespace
}  // namespace formats::test
