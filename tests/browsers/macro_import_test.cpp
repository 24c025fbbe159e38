/*
 * Checks how instruments move from a bank into a song together with their arpeggio and vibrato
 * tables. The fixture builds two empty songs, one serving as the bank, and each test first
 * occupies table slots in the song, so that the number a table gets shows which slot was chosen. A
 * returned TableKinds names the kinds that found no room.
 */
#include <gtest/gtest.h>

#include "base/bytes.hpp"
#include "browsers/macros/import.hpp"
#include "engine/instrument_pairs.hpp"

namespace browsers {
namespace {

using namespace engine;

class MacroImport : public testing::Test {
protected:
    // Entry 1 of the bank has arpeggio 7 and vibrato 9.
    MacroImport() {
        // Makes the instrument differ from a blank one, so that comparing it after the import
        // proves a copy.
        bank.instruments[1].fine_tune = 1;
        bank.fmreg_tables[1] = {.arpeggio_table = 7, .vibrato_table = 9};
        arpeggio = {.length = 2, .speed = 1, .data = {{4, 7}}};
        bank.arp_vib_tables[9].vibrato = {.length = 1, .speed = 1, .data = {{-3}}};
    }

    void fill_arpeggios() {
        for (tMACRO_TABLE& tables : song.arp_vib_tables) tables.arpeggio.length = 1;
    }

    // The owners stand before the references, as members are initialised in the order of
    // declaration.
    std::unique_ptr<Song> owner = make_empty_song(), bank_owner = make_empty_song();
    tFIXED_SONGDATA& song = owner->data;
    tFIXED_SONGDATA& bank = bank_owner->data;
    tARPEGGIO_TABLE& arpeggio = bank.arp_vib_tables[7].arpeggio;
};

// Slot 0 stands for no room. A slot with length 0 but speed 1 is switched off, not empty, so 200
// wins over 100 only until an identical or empty slot turns up.
TEST_F(MacroImport, TakesTheFirstEmptyOrIdenticalSlotAndElseTheLastSwitchedOff) {
    fill_arpeggios();
    EXPECT_EQ(get_free_arpeggio_table_idx(song, arpeggio), 0);
    for (const int slot : {100, 200}) song.arp_vib_tables[slot].arpeggio = {.speed = 1};
    EXPECT_EQ(get_free_arpeggio_table_idx(song, arpeggio), 200);
    song.arp_vib_tables[255].arpeggio = arpeggio;
    EXPECT_EQ(get_free_arpeggio_table_idx(song, arpeggio), 255);
    song.arp_vib_tables[30].arpeggio = {};
    EXPECT_EQ(get_free_arpeggio_table_idx(song, arpeggio), 30);
}

TEST_F(MacroImport, CopiesNeitherTableIfOneHasNoRoom) {
    fill_arpeggios();
    EXPECT_EQ(import_instrument_with_macros(song, 3, bank, 1), (TableKinds{.arpeggio = true}));
    EXPECT_EQ(song.instruments[3], bank.instruments[1]);
    // Still the bank's number, as the vibrato stayed behind although slot 1 was free for it.
    EXPECT_EQ(song.fmreg_tables[3].vibrato_table, 9);
    EXPECT_TRUE(base::is_data_empty(song.arp_vib_tables[1].vibrato));

    EXPECT_FALSE(import_instrument_with_macros(song, 3, bank, 2).any()) << "an instrument without tables needs no room";
}

TEST_F(MacroImport, WholeBankReplacesInstrumentsAndPairsButAddsItsTables) {
    add_4op_flag(bank, 1);
    bank.fmreg_tables[4].length = 5;
    // Occupies slot 1 for arpeggios only, so the arpeggio lands in 2 and the vibrato in 1.
    song.arp_vib_tables[1].arpeggio.length = 9;
    song.instruments[20].panning = kPanLeft;
    song.fmreg_tables[20].length = 1;
    song.dis_fmreg_cols[20][1] = true;
    set_instrument_description(song, 20, "old");
    add_4op_flag(song, 20);
    update_4op_markers(song);

    EXPECT_FALSE(import_whole_bank(song, bank).any());
    EXPECT_EQ(song.arp_vib_tables[1].arpeggio.length, 9);
    EXPECT_EQ(song.fmreg_tables[1].arpeggio_table, 2);
    EXPECT_EQ(song.fmreg_tables[1].vibrato_table, 1);
    EXPECT_EQ(song.fmreg_tables[4].length, 5) << "a last instrument that is nothing but a macro";
    EXPECT_EQ(instrument_marker(song, 2), kPairSecondMarker);
    EXPECT_EQ(song.instrument_names[20].str(), instrument_name_prefix(20));
    EXPECT_TRUE(base::is_data_empty(song.instruments[20]) && base::is_data_empty(song.fmreg_tables[20]) &&
                base::is_data_empty(song.dis_fmreg_cols[20]));
}

}  // namespace
}  // namespace browsers
