/*
 * Writes songs to the module and tiny module formats and reads them back, then reads hand-built
 * files of versions 9 to 14. Songs are read through load, which leaves its result in the fixture's
 * song member for the checks that follow. Sizes and offsets are spelled out as numbers, so a
 * change of layout shows even when writer and reader still agree with each other. Damaged files
 * are judged by the error, the load flag and whether playback has stopped.
 */
#include "formats/module.hpp"

#include <gmock/gmock.h>

#include "formats/container.hpp"
#include "formats/fixtures.hpp"

namespace formats::test {
namespace {

using namespace engine;
using testing::ElementsAre;

class Module : public testing::Test {
protected:
    // Starts from a fresh empty song, so nothing left by an earlier file can satisfy a check. This
    // also frees the song that was there: a file made from it has to be written before load is
    // entered.
    LoadResult load(decltype(&read_q9m) read, const Bytes& file) {
        song = make_empty_song();
        return read(file, options, *song);
    }

    ModuleOptions options;
    std::unique_ptr<Song> song;
};

// What each block of a current file says that it unpacks to.
std::vector<int> unpacked_sizes(const FileFormat& format, const Bytes& bytes) {
    std::vector<int> sizes;
    const Loaded<Container> file = open_file(format, bytes);
    for (base::ByteReader block : file->blocks) {
        // A block begins with one method byte, then its unpacked size, low byte first.
        block.skip(1);
        sizes.push_back(block.u32());
    }
    return sizes;
}

TEST_F(Module, IsLaidOutAsDocumented) {
    const auto full = make_full_song();
    const Bytes file = write_q9m(full->data, full->patterns);
    base::ByteReader in(file);
    EXPECT_TRUE(in.match("_Q9module_"));
    in.seek(14);
    EXPECT_THAT(in.take(2), ElementsAre(0x0E, 0x09));
    // The header takes 84 bytes: 16, then 17 block lengths of 4 bytes. Three lengths are in use
    // here and the other 14 are zero. The calls to u32 may run in any order, since only the sum
    // counts.
    EXPECT_EQ(in.u32() + in.u32() + in.u32(), file.size() - 84);
    EXPECT_TRUE(base::block_is_zero(in.take(14 * 4)));
    // Method 0, then the size: A2 5E 11 00 is 0x115EA2, or 1,138,338.
    EXPECT_THAT(in.take(5), ElementsAre(0x00, 0xA2, 0x5E, 0x11, 0x00));
    // Nine patterns fill one group of 8 and open a second, which is still written whole: 8
    // patterns * 20 tracks * 256 lines * 6 bytes = 245,760.
    EXPECT_THAT(unpacked_sizes(kQ9m, file), ElementsAre(1'138'338, 245'760, 245'760));

    const auto empty = make_empty_song();
    EXPECT_EQ(write_q9m(empty->data, empty->patterns)[15], 1);
}

TEST_F(Module, ComesBackEqualWithoutItsMarkers) {
    const auto full = make_full_song();
    fill_with_noise(full->patterns[127], 5);
    // The markers go into a copy, because full has to stay without them as the expected result.
    const auto marked = std::make_unique<tFIXED_SONGDATA>(full->data);
    update_4op_markers(*marked);

    EXPECT_EQ(load(read_q9m, write_q9m(*marked, full->patterns)), LoadResult::loaded(ModuleFormat::module));
    EXPECT_TRUE(same(*song, *full));
}

TEST_F(Module, TinyComesBackEqualButForTheNames) {
    const auto full = make_full_song();
    const Bytes file = write_q9t(full->data, full->patterns);
    // The sizes follow from 255 instruments: 14 bytes each behind a head of 1156, then 3831, 521
    // and 28 bytes each. Unlike in a module, the last group is cut to the patterns it needs, here
    // one of 30,720 bytes.
    EXPECT_THAT(unpacked_sizes(kQ9t, file), ElementsAre(1156 + 3570, 976'905, 132'855, 7140, 128, 245'760, 30'720));
    // 20 bytes, 30 bytes of fields and 21 lengths of 4 bytes come to 134, so this is the method
    // byte of the first block.
    EXPECT_EQ(file[134], 1) << "ultra mode";
    EXPECT_EQ(load(read_q9t, file), LoadResult::loaded(ModuleFormat::tiny_module));

    const auto empty = make_empty_song();
    // Names are not kept in this format, so the expected song loses them, but only after the file
    // was written.
    full->data.song_name = full->data.composer = "";
    full->data.instrument_names = empty->data.instrument_names;
    full->data.pattern_names = empty->data.pattern_names;
    EXPECT_TRUE(same(*song, *full));
}

TEST_F(Module, TinyLeavesOutWhatIsUnusedButNotAnInstrumentThatIsAllMacro) {
    song = make_empty_song();
    song->patterns[2][1][0].note = 1;
    // One instrument of 14 bytes stays behind the head, 1156 + 14, and the note in pattern 2 makes
    // three patterns.
    EXPECT_THAT(unpacked_sizes(kQ9t, write_q9t(song->data, song->patterns)),
                ElementsAre(1170, 0, 0, 0, 128, 3 * 30'720));

    song->data.fmreg_tables[4].length = 9;
    ASSERT_TRUE(load(read_q9t, write_q9t(song->data, song->patterns)).ok());
    EXPECT_EQ(song->data.fmreg_tables[4].length, 9);
}

TEST_F(Module, ProgressRisesThroughOneStepForEachBlock) {
    std::vector<double> shares;
    options.progress = [&](const Progress& p) {
        EXPECT_EQ(p.num_steps, 3);
        // Steps count from 1, so the share runs from 0 to 3. The factor 1.0 keeps the division
        // from dropping the fraction.
        shares.push_back(p.step - 1 + 1.0 * p.value / p.value_max);
    };
    const auto expect_steady_rise = [&] {
        ASSERT_GT(shares.size(), 100u);
        EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
        EXPECT_EQ(shares.back(), 3.0);
        // Lets the reading be measured apart from the writing before it.
        shares.clear();
    };
    const auto full = make_full_song();
    const Bytes file = write_q9m(full->data, full->patterns, options.progress);
    expect_steady_rise();
    ASSERT_TRUE(load(read_q9m, file).ok());
    expect_steady_rise();
}

TEST_F(Module, IsCheckedAndTellsOfALoweredSpeedup) {
    song = make_empty_song();
    song->data.tempo = 200;
    song->data.macro_speedup = 300;
    song->data.nm_tracks = 99;
    // Both files are finished before the loop body runs, which matters because the first load
    // replaces song.
    for (const Bytes& file : {write_q9m(song->data, song->patterns), write_q9t(song->data, song->patterns)}) {
        const LoadResult result = load(file[3] == 'm' ? read_q9m : read_q9t, file);
        // The result reports the value that was in the file, while the song holds the lowered one.
        EXPECT_EQ(result.lowered_speedup, 300);
        EXPECT_EQ(song->data.macro_speedup, 5);
        EXPECT_EQ(song->data.nm_tracks, 20);
    }
}

TEST_F(Module, VersionsNineToFourteen) {
    for (int version = 9; version <= 14; ++version) {
        SCOPED_TRACE(version);
        Data record;
        record.string_at(86 + 43, "bass").at(1'124'509, {60, 3, 0x02, 32, 0, 12, 1, 0});
        // Up to version 10 the stored name includes its prefix, and both kinds must read the same.
        // The record stops 162 bytes into the pattern names, inside the fourth one of 43 bytes.
        record.string_at(1'124'538 + 43, version < 11 ? pattern_name_prefix(1) + "verse" : "verse").pad(1'124'700);
        const Bytes file = build_file(kModule, {version, 4, 17, {9}}, {record, {}, Data().at(1536 + 6, {49})});

        ASSERT_EQ(module_format_code(load(read_q9m, file)), 2);
        EXPECT_EQ(song->data.instrument_names[2].view(), " iNS_02\xF7 bass");
        EXPECT_EQ(song->data.pattern_names[1].view(), " PAT_01  \xF7 verse");
        EXPECT_EQ(song->data.pattern_names[127].view(), " PAT_7F  \xF7 ") << "beyond the short record";
        EXPECT_EQ(song->data.rows_per_beat, 4);
        EXPECT_EQ(song->data.initial_lock_settings[20], version == 9 ? 0x10 : 0);
        EXPECT_EQ(song->patterns[8][2][1].note, 49);
    }
}

TEST_F(Module, TinyVersionsNineToFourteen) {
    for (int version = 9; version <= 14; ++version) {
        SCOPED_TRACE(version);
        // Two-byte values have the low byte first: 32, 0 is the pattern length and 2, 0 the macro
        // speedup.
        Data fields = {9, 60, 3, 0x04, 32, 0, 12, 2, 0};
        if (version >= 10) fields.add({0x11, 0x01}).pad(30);
        // The head in front of the instruments grows with the version: 129 + 1024 bytes from 12
        // on, and 3 more before those in 14, which makes 1156. FE FF is a finetune of -2.
        Data first = version == 14 ? Data{8, 0xFE, 0xFF} : Data{};
        if (version >= 12) first.add(Data{1, 5}.pad(129 + 1024));
        std::vector<Data> blocks = {first.add(Data().at(14, {0x21})), {}, {7}, {8, 0}, {},
                                    Data().at(1536, {49}).pad(2000)};
        // It has to go in front of the pattern order, and brings the lengths from 20 to 21.
        if (version >= 11) blocks.insert(blocks.begin() + 3, Data{0, 1});

        const Bytes file = build_file(kTinyModule, {version, 4, version >= 11 ? 21u : 20u, fields}, blocks);
        ASSERT_EQ(module_format_code(load(read_q9t, file)), 4);
        const tFIXED_SONGDATA& data = song->data;
        EXPECT_THAT((std::vector<int>{data.tempo, data.speed, data.patt_len, data.nm_tracks, data.macro_speedup}),
                    ElementsAre(60, 3, 32, 12, 2));
        EXPECT_EQ(data.instruments[2].fm_data.mod_flags_mult, 0x21);
        EXPECT_TRUE(base::is_data_empty(data.fmreg_tables)) << "an empty block is not the one before it";
        EXPECT_EQ(data.arp_vib_tables[1].arpeggio.length, 7);
        EXPECT_THAT(std::span(data.pattern_order).first(3), ElementsAre(8, 0, 0x80));
        EXPECT_EQ(song->patterns[8][2][0].note, 49);
        EXPECT_EQ(data.track_4op_flags, version >= 10 ? 0x11 : 0);
        EXPECT_EQ(data.initial_lock_settings[1], version >= 10 ? 0x01 : 0x20);
        EXPECT_EQ(data.dis_fmreg_cols[1][2], version >= 11);
        EXPECT_EQ(is_4op_pair_start(data, 5), version >= 12);
        EXPECT_EQ(data.tempo_finetune, version == 14 ? -2 : 0);
    }
}

TEST_F(Module, RefusesBlocksThatDoNotFitTheirPlace) {
    const Header module = {14, 4, 17, {1}};
    const Header tiny = {14, 4, 21, Data{1}.pad(30)};
    // The sizes are one byte over what fits, except 1155, which is one short of the head.
    for (const LoadResult result : {
             load(read_q9m, build_file(kModule, module, {Data().pad(1'138'339)})),
             load(read_q9m, build_file(kModule, module, {{0}, Data().pad(245'761)})),
             load(read_q9m, build_file(kModule, {8, 2, 9, {1}}, {Data().pad(11'718)})),
             load(read_q9t, build_file(kTinyModule, tiny, {Data().pad(1155)})),
             load(read_q9t, build_file(kTinyModule, tiny, {Data().pad(1156 + 3571)})),
         }) {
        EXPECT_EQ(result.error, LoadError::corrupted);
        EXPECT_EQ(result.load_flag(), LoadFlag::untouched);
    }
}

TEST_F(Module, APatternCountAbove128StopsAtTheLastGroup) {
    std::vector<Data> blocks(17);
    blocks.back() = Data().at(245'760 - 6, {1}).pad(245'760);
    ASSERT_TRUE(load(read_q9m, build_file(kModule, {14, 4, 17, {255}}, blocks)).ok());
    EXPECT_EQ(song->patterns[127][20][255].note, 1);
}

TEST_F(Module, AFailureTellsWhetherTheFileIsOursAndWhetherPlaybackStops) {
    song = make_empty_song();
    const Bytes module = write_q9m(song->data, song->patterns);
    const Bytes tiny = write_q9t(song->data, song->patterns);
    const auto outcome = [&](auto read, const Bytes& file) {
        const LoadResult result = load(read, file);
        EXPECT_EQ(result.load_flag(), LoadFlag::untouched);
        return std::pair<int, bool>(module_format_code(result), result.stops_playback());
    };
    EXPECT_EQ(outcome(read_q9m, tiny), std::pair(0xFF, false));
    EXPECT_EQ(outcome(read_q9m, Data(ByteView(module).first(83))), std::pair(0xFF, false));
    // One byte short of the 134 of a current header. Version 4 would need far less, yet the file
    // still does not count as a tiny module.
    EXPECT_EQ(outcome(read_q9t, Data(ByteView(tiny).first(133)).at(19, {4})), std::pair(0xFF, false));
    EXPECT_EQ(outcome(read_q9m, Data(module).at(14, {15})), std::pair(0x7F, false));
    // Damage to the first block of a module comes after playback was stopped; the same damage to a
    // tiny module leaves it running.
    EXPECT_EQ(outcome(read_q9m, Data(module).at(84, {1})), std::pair(0x7F, true));
    EXPECT_EQ(outcome(read_q9t, Data(tiny).at(134, {0})), std::pair(0x7F, false));
}

}  // namespace
}  // namespace formats::test
