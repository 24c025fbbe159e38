/*
 * Saves single instruments and pairs, reads them back and puts them into slots of a full song,
 * then does the same with files of each version built by hand. put() joins the two steps: it
 * checks that the reader accepted the file and hands the result to put_instrument(). The slots
 * already hold instruments, tables and a pair at 7 and 8, so the tests also see what a file leaves
 * in place.
 */
#include "formats/instrument.hpp"

#include <gtest/gtest.h>

#include "formats/fixtures.hpp"

namespace formats::test {
namespace {

using namespace engine;
using namespace std::string_literals;

class InstrumentFiles : public testing::Test {
protected:
    void put(int slot, const Loaded<InstrumentFile>& file) {
        ASSERT_TRUE(file);
        // The path matters when a file brings no description: its last part in small letters is
        // used instead.
        put_instrument(data, slot, *file, "sounds/B.Q9I");
    }

    std::unique_ptr<Song> song = make_full_song();
    tFIXED_SONGDATA& data = song->data;
};

TEST_F(InstrumentFiles, EitherHalfSavesThePairAndItComesBackAsOne) {
    put(20, read_q9i(write_q9i(data, 8)));
    put(30, read_q9f(write_q9f(data, 7)));
    for (const int half : {0, 1}) {
        for (const int slot : {20 + half, 30 + half}) {
            EXPECT_EQ(data.instruments[slot], data.instruments[7 + half]);
            EXPECT_EQ(instrument_description(data, slot), instrument_description(data, 7 + half));
            EXPECT_EQ(instrument_marker(data, slot), half == 0 ? kPairFirstMarker : kPairSecondMarker);
        }
        EXPECT_TRUE(base::is_data_empty(data.fmreg_tables[20 + half]));
        tREGISTER_TABLE table = data.fmreg_tables[7 + half];
        // These two refer to tables elsewhere in the song, which the file does not bring along, so
        // loading clears them.
        table.arpeggio_table = table.vibrato_table = 0;
        EXPECT_TRUE(same(data.fmreg_tables[30 + half], table));
        EXPECT_TRUE(same(data.dis_fmreg_cols[30 + half], data.dis_fmreg_cols[7 + half]));
    }
}

TEST_F(InstrumentFiles, APairAtTheLastSlotTakesTheLastTwoAndIsNamedAfterItsFile) {
    set_instrument_description(data, 7, "");
    // Spaces, zeros and FFh alone count as no description.
    set_instrument_description(data, 8, " \0\xFF"s);
    // There is no slot 256, so the pair moves down to 254 and 255, FEh and FFh in the labels.
    put(255, read_q9i(write_q9i(data, 7)));
    EXPECT_EQ(data.instrument_names[254].view(), "\xACiNS_FE\xF7 b.q9i [4OP 1/2]");
    EXPECT_EQ(data.instrument_names[255].view(), "\xADiNS_FF\xF7 b.q9i [4OP 2/2]");
    EXPECT_EQ(data.instruments[255], data.instruments[8]);
    EXPECT_TRUE(is_4op_pair_start(data, 254));
}

TEST_F(InstrumentFiles, EveryVersion) {
    for (int version = 1; version <= 10; ++version) {
        SCOPED_TRACE(version);
        // Byte 11 is the panning and byte 12 the fine tuning, where FDh is -3. Version 9 adds the
        // voice type as a fourteenth byte.
        Data payload = Data{0x21}.at(11, {2, 0xFD});
        if (version >= 9) payload.add({kTomTom});
        payload.add_string("a description that is long  ");
        put(8, read_q9i(build_file(kInstrument, {version, version <= 8 ? 1 : 2}, {payload})));

        const tZENKOVRA_INS expected = {
            {0x21}, version <= 4 ? kPanCenter : kPanRight, -3, version <= 8 ? kMelodic : kTomTom};
        EXPECT_EQ(data.instruments[8], expected);
        EXPECT_EQ(instrument_description(data, 8),
                  version <= 8 ? "a description that is " : "a description that is long");
        EXPECT_FALSE(base::is_data_empty(data.fmreg_tables[8]));
        EXPECT_EQ(is_4op_pair_start(data, 7), version < 10) << "a single instrument of the last version ends a pair";
    }
}

TEST_F(InstrumentFiles, BothVersionsWithMacro) {
    for (const int version : {1, 2}) {
        // 14 bytes of instrument, an empty name of one byte, a table of 3831 bytes that starts
        // with its length, and 28 column flags, of which the last is set.
        const Data payload = Data{0x21}.pad(15).add({static_cast<std::uint8_t>(version)}).at(15 + 3831 + 27, {1});
        put(7, read_q9f(build_file(kMacroInstrument, {version, 2}, {payload})));
        EXPECT_EQ(instrument_description(data, 7), "b.q9i");
        EXPECT_EQ(data.fmreg_tables[7].length, version);
        EXPECT_TRUE(data.dis_fmreg_cols[7][28]);
        EXPECT_EQ(is_4op_pair_start(data, 7), version == 1);
    }
}

TEST_F(InstrumentFiles, APayloadThatEndsEarlyIsCorrupted) {
    // Nothing at all, no name, a name of 200 characters with one present, and a second instrument
    // without its name.
    for (const Data& payload : {Data(), Data().pad(14), Data().at(14, {200, 'x'}), Data().pad(15 + 14)}) {
        EXPECT_EQ(read_q9i(build_file(kInstrument, {10, 2}, {payload})).error(), LoadError::corrupted);
    }
    EXPECT_EQ(read_q9f(build_file(kMacroInstrument, {2, 2}, {Data().pad(15 + 3831)})).error(), LoadError::corrupted);
}

}  // namespace
}  // namespace formats::test
