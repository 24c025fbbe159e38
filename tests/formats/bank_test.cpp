/*
 * Saves instrument banks and reads them back, reads banks of every version built by hand, and
 * copies bank entries into a song. The readers take a song besides the file, and what the file
 * does not hold comes from there. Each test gets a new full song and a new empty one, which serve
 * as source, fallback or destination.
 */
#include "formats/bank.hpp"

#include <gtest/gtest.h>

#include "formats/fixtures.hpp"

namespace formats::test {
namespace {

using namespace engine;

class Banks : public testing::Test {
protected:
    std::unique_ptr<Song> full_song = make_full_song();
    std::unique_ptr<Song> empty_song = make_empty_song();
    tFIXED_SONGDATA& full = full_song->data;
    tFIXED_SONGDATA& empty = empty_song->data;
};

TEST_F(Banks, ComeBackEqualUnderTheSongsLabels) {
    // The longest description: with the 9 characters of the label it makes 42.
    set_instrument_description(full, 2, std::string(33, 'x'));
    set_instrument_marker(empty, 2, '\x10');
    const auto plain = read_q9b(write_q9b(full), empty);
    const auto with_macros = read_q9w(write_q9w(full), empty);
    ASSERT_TRUE(plain && with_macros);

    // The marker was set in the song handed to the readers, not in the one saved, so the expected
    // names need it too.
    set_instrument_marker(full, 2, '\x10');
    for (const tFIXED_SONGDATA* bank : {plain->get(), with_macros->get()}) {
        EXPECT_TRUE(same(bank->instrument_names, full.instrument_names));
        EXPECT_TRUE(same(bank->instruments, full.instruments));
        EXPECT_TRUE(same(bank->ins_4op_flags, full.ins_4op_flags));
    }
    EXPECT_TRUE(same((*with_macros)->fmreg_tables, full.fmreg_tables));
    EXPECT_TRUE(same((*with_macros)->arp_vib_tables, full.arp_vib_tables));
    EXPECT_TRUE(same((*with_macros)->dis_fmreg_cols, full.dis_fmreg_cols));
}

TEST_F(Banks, EveryVersionInheritsWhatItLacksFromTheSong) {
    const std::string text = "a description that is l";
    for (int version = 1; version <= 10; ++version) {
        SCOPED_TRACE(version);
        const bool old = version <= 8;
        // Old banks hold 250 names of 33 bytes and 250 instruments of 13, 11,500 in all; later
        // ones 255 of 43 and of 14, 14,535 in all, and version 10 adds 129 for the pairs. Offset
        // 11 in an instrument is its panning.
        Data payload = old ? Data().string_at(33, "?iNS_02\xF7 " + text).at(8250 + 13 + 11, {2}).pad(11'500)
                           : Data().string_at(43, text).at(10'965 + 14 + 11, {2}).pad(version == 9 ? 14'535 : 14'664);
        const Header header = {version, old ? 2 : 4};
        const auto file = read_q9b(build_file(kBank, header, {payload}), full);
        ASSERT_TRUE(file);
        const tFIXED_SONGDATA& bank = **file;
        EXPECT_EQ(instrument_description(bank, 2), old ? text.substr(0, 22) : text);
        EXPECT_EQ(bank.instruments[2].panning, version <= 4 ? 0 : 2);
        // An old bank ends at 250, so the song's instrument 255 is still there and counts.
        EXPECT_EQ(count_bank_instruments(bank), old ? 255 : 2);
        EXPECT_EQ(is_4op_pair_start(bank, 7), version < 10);
        EXPECT_TRUE(same(bank.fmreg_tables, full.fmreg_tables));
        EXPECT_TRUE(base::is_data_empty(bank.dis_fmreg_cols));

        // The checksum is made anew and is right; the unpacked size alone gives the file away.
        payload.pop_back();
        EXPECT_EQ(read_q9b(build_file(kBank, header, {payload}), full).error(), LoadError::corrupted);
    }
}

TEST_F(Banks, EveryVersionWithMacros) {
    for (int version = 1; version <= 3; ++version) {
        SCOPED_TRACE(version);
        // The name claims 255 characters and is held to 42. The register tables follow at 14,535,
        // 255 of 3831 bytes each, which gives 991,440.
        Data first = Data().at(0, {0xFF}).at(14'535, {5}).pad(991'440);
        // Of 200 claimed pairs only 9 is kept, as 255 has no following slot for its second half.
        if (version == 3) first.add({200, 9, 255}).pad(991'569);
        const Header header = {version, 4, version == 1 ? 2u : 3u};
        const auto file =
            read_q9w(build_file(kMacroBank, header, {first, Data{6}.pad(132'855), Data{1}.pad(7140)}), full);
        ASSERT_TRUE(file);
        const tFIXED_SONGDATA& bank = **file;
        EXPECT_EQ(bank.instrument_names[1].size(), 42);
        EXPECT_EQ(bank.fmreg_tables[1].length, 5);
        EXPECT_EQ(bank.arp_vib_tables[1].arpeggio.length, 6);
        EXPECT_EQ(base::is_data_empty(bank.dis_fmreg_cols), version == 1);
        EXPECT_EQ(bank.ins_4op_flags.count, 1);
        EXPECT_EQ(bank.ins_4op_flags.pairs[1], version == 3 ? 9 : 7);
    }
}

TEST_F(Banks, EntriesGoIntoTheSongWithoutTheirMacros) {
    // A pair needs two slots, so one aimed at 255 goes to 254 and 255.
    put_bank_pair(empty, 255, full, 7);
    EXPECT_EQ(empty.instruments[254], full.instruments[7]);
    EXPECT_EQ(empty.instrument_names[255].view(), "\xADiNS_FF\xF7 " + instrument_description(full, 8));

    put_bank(empty, full, BankPairs::keep_the_songs);
    EXPECT_TRUE(same(empty.instruments, full.instruments));
    EXPECT_EQ(get_4op_pair_of(empty, 255), (InstrumentPair{254, 255}));

    put_bank(empty, full, BankPairs::take_the_banks);
    update_4op_markers(full);
    EXPECT_TRUE(same(empty.instrument_names, full.instrument_names));
    EXPECT_TRUE(base::is_data_empty(empty.fmreg_tables));
}

}  // namespace
}  // namespace formats::test
