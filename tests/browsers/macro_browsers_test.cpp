/*
 * Exercises the browsers of instrument macros and of arpeggio and vibrato tables, both on a bank
 * file and on the song itself. fill() gives either song the same small content, whose table
 * numbers and lengths the expectations rely on. From there keys are tapped and the result is read
 * from the screen, from the song or from the chip's register writes. Positions are remembered
 * between openings, so within a test the order of the steps matters. BankOfTables repeats the idea
 * for the editor of the shared tables.
 */
#include <set>

#include "base/settings.hpp"
#include "browsers/fixture.hpp"
#include "engine/clock.hpp"
#include "formats/bank.hpp"
#include "workspace/macro_editor_state.hpp"
#include "workspace/position_bank.hpp"

namespace browsers::test {
namespace {

using namespace engine;
using workspace::current_instrument;

constexpr char kInstrumentBrowser[] = "iNSTRUMENT MACRO BROWSER";
constexpr char kTableBrowser[] = "ViBRATO MACRO TABLE";

// Instrument 1 has arpeggio 2 and vibrato 3; instruments 2 and 3 are a pair.
void fill(tFIXED_SONGDATA& data) {
    for (int i = 1; i <= 3; ++i) {
        data.instruments[i] = organ(i);
        set_instrument_description(data, i, "Organ " + std::to_string(i));
    }
    add_4op_flag(data, 2);
    update_4op_markers(data);
    data.fmreg_tables[1] = {.arpeggio_table = 2, .vibrato_table = 3};
    // Not used by any instrument here. Its 20 steps give the graph a last step at hex 14.
    data.arp_vib_tables[1].arpeggio = {.length = 20, .speed = 1};
    // Swings between the note and the octave above it without end. Steps count from 1, so the 12
    // is data[2].
    data.arp_vib_tables[2].arpeggio = {.length = 2, .speed = 1, .loop_begin = 1, .loop_length = 2, .data = {{0, 12}}};
    // Dips first and then rises, enough to take the note Z across an octave border.
    data.arp_vib_tables[3].vibrato = {.length = 2, .speed = 1, .data = {{-10, 5}}};
}

class MacroBrowsers : public OpenCommand {
protected:
    MacroBrowsers() { fill(other); }

    void open_bank(const std::string& key = "Enter") { open("Mine.q9w", formats::write_q9w(other), key); }

    // The octaves in which the first track sounds while Z is held.
    std::set<int> octaves_heard() {
        run.forget_sound();
        hold("Z");
        std::set<int> blocks;
        // The recorded writes are searched because the pitch changes while the key is held, and a
        // single look at the register would catch one octave only. Bit 0x20 is the key, and the
        // three bits from bit 2 are the octave.
        for (const auto& write : run.writes()) {
            if (write.reg == 0xB3 && (write.value & 0x20) != 0) blocks.insert(write.value >> 2 & 7);
        }
        return blocks;
    }

    // The keys act on whatever the previous call left open, so a run of these calls is one
    // continuous session.
    void expect_after(const std::string& keys, const std::string& text) {
        run("tap " + keys);
        EXPECT_THAT(run.screen(), HasSubstr(text)) << keys;
    }
};

TEST_F(MacroBrowsers, ListsAndPlaysABankWithoutTouchingTheSong) {
    open_bank();
    for (const char* text : {" Mine.q9w [iNS_01] ", "MELODiC   MACRO:ARP+ViB", " [BANK] [3/255] [SPEED:50"}) {
        EXPECT_THAT(run.screen(), HasSubstr(text));
    }
    EXPECT_EQ(octaves_heard(), (std::set{2, 3, 4}))
        << "the vibrato dips below the note, and the arpeggio rises an octave";
    run("tap Tab Down");
    EXPECT_EQ(hold("Z X"), (std::vector{2, 2}));
    EXPECT_TRUE(hold("Shift Z").empty());
    run("tap Esc");
    EXPECT_TRUE(song_untouched);
}

TEST_F(MacroBrowsers, AnInstrumentTakenTwiceUsesOneSlotOfEachKind) {
    // The first load copies the bank's arpeggio 2 and vibrato 3 into the free slot 1 of each kind.
    // The second finds equal tables there and points to them, so slot 2 stays empty.
    for (const int instrument : {5, 6}) {
        go_to_instrument(instrument);
        open_bank();
        run("tap Enter");
        EXPECT_EQ(description(instrument), "Organ 1");
        EXPECT_EQ(songdata.fmreg_tables[instrument].arpeggio_table, 1);
        EXPECT_EQ(songdata.fmreg_tables[instrument].vibrato_table, 1);
    }
    EXPECT_EQ(songdata.arp_vib_tables[1].arpeggio.data[2], 12);
    EXPECT_TRUE(base::is_data_empty(songdata.arp_vib_tables[2]));
    EXPECT_FALSE(song_untouched);
}

TEST_F(MacroBrowsers, APairLandsOnTheCurrentInstrumentWithinTheList) {
    const struct {
        int current;
        const char* keys;
        // Where the pair must start. End picks its second half, which lands on the current
        // instrument: 9 gives 8 and 9. At 1 and at 255 the pair shifts to stay within the list.
        int first;
    } cases[] = {{5, "Home Down Enter", 5}, {9, "End Enter", 8}, {1, "End Enter", 1}, {255, "Home Down Enter", 254}};
    for (const auto& [current, keys, first] : cases) {
        go_to_instrument(current);
        open_bank();
        run(std::string("tap ") + keys);
        EXPECT_EQ(description(first) + description(first + 1), "Organ 2Organ 3") << current;
        EXPECT_TRUE(is_4op_pair_start(songdata, first)) << current;
    }
}

TEST_F(MacroBrowsers, ShiftEnterTakesAPairOnlyIntoAPair) {
    open_bank();
    run("tap Down Shift+Enter");
    // Instrument 1 belongs to no pair, so one half comes alone and instrument 2 stays without a
    // name.
    EXPECT_EQ(description(1) + description(2), "Organ 2");
    EXPECT_EQ(songdata.ins_4op_flags.count, 0);

    add_4op_flag(songdata, 4);
    go_to_instrument(5);
    open_bank();
    // No Down this time: the bar is still on organ 2. As 5 is now the second half of a pair, the
    // bank's pair fills 4 and 5.
    run("tap Shift+Enter");
    EXPECT_EQ(description(4) + description(5), "Organ 2Organ 3") << "from the remembered row";
}

TEST_F(MacroBrowsers, TheWholeBankComesOnlyAfterAQuestion) {
    open_bank();
    expect_after("Ctrl+Enter", "ALL UNSAVED iNSTRUMENT AND MACRO DATA WiLL BE LOST");
    run("tap N");
    // Answering N leaves the song as it was.
    EXPECT_EQ(description(3), "");

    open_bank();
    run("tap Ctrl+Enter Y");
    EXPECT_EQ(description(3), "Organ 3");

    set_instrument_description(other, 3, "Reed");
    // Now every arpeggio slot is taken, so the bank's arpeggio finds no room. The instruments are
    // loaded all the same, with a message about what was left out.
    for (tMACRO_TABLE& tables : songdata.arp_vib_tables) tables.arpeggio = {.length = 1};
    open_bank("Shift+Enter Y");
    EXPECT_EQ(description(3), "Reed");
    EXPECT_TRUE(run.shows("RELATED ARPEGGiO DATA WAS NOT LOADED!"));
}

TEST_F(MacroBrowsers, ADamagedBankIsRefused) {
    base::Bytes file = formats::write_q9w(other);
    // One flipped bit is enough for the checksum to refuse the file.
    file[50] ^= 1;
    open("bad.q9w", file);
    EXPECT_TRUE(run.shows(" Q9W LOADER "));
    EXPECT_TRUE(run.shows("CRC FAiLED - FiLE CORRUPTED"));
    run("tap Enter");
    EXPECT_TRUE(song_untouched);
}

TEST_F(MacroBrowsers, OnTheSongTheCurrentInstrumentFollowsTheBar) {
    fill(songdata);
    expect_after("Ctrl+M Down Down", " iNSTRUMENT MACRO BROWSER (iNS_03) ");
    EXPECT_TRUE(run.shows("[⌠02,⌡03] [SPEED:50"));
    expect_after("F1", "A list of instruments");
    // Esc closes the help only. Ctrl+Enter does nothing here, as there is no bank to load when the
    // browser shows the song.
    expect_after("Esc Ctrl+Enter", "(iNS_03)");
    run("tap Esc");
    EXPECT_FALSE(run.shows(kInstrumentBrowser));
    EXPECT_EQ(current_instrument, 3);

    // Set again so that the change of macro speed is what must clear it.
    song_untouched = true;
    expect_after("Ctrl+M Shift+Ctrl+RBracket", "[SPEED:100");
    run("tap Esc");
    EXPECT_EQ(macro_speedup, 2);
    EXPECT_FALSE(song_untouched);
}

TEST_F(MacroBrowsers, ThePreviewMovesByRowsAndFields) {
    // Without cycling, a step left from the first field stays on it; with cycling, further down,
    // the same step wraps to the last field, "Duration".
    base::config.cycle_pattern = false;
    expect_after("Ctrl+M Shift+Left", "Attack rate [modulator]");
    expect_after("Shift+Right Shift+Right Shift+Right Shift+Right Shift+Right", "Output level [modulator]");
    expect_after("Shift+Right", "Key scaling level [modulator]");
    expect_after("Ctrl+End Shift+Left Shift+Left Shift+Left", "Feedback {0-7}");
    base::config.cycle_pattern = true;
    expect_after("Ctrl+Home Shift+Left", "Duration");

    expect_after("Shift+Down Shift+PgDn", "►08◄");
    // The second page up would pass row 1 and stops there.
    expect_after("Shift+PgUp Shift+PgUp", "►01◄");
    // End goes to FF, Down stays there and Up gives FE. Had Down wrapped to the top, Up would not
    // end at FE, so rows do not cycle even when fields do.
    expect_after("Shift+End Shift+Down Shift+Up", "►FE◄");
    expect_after("Esc Ctrl+M", "►FE◄");
    EXPECT_TRUE(run.shows("Duration"));
    EXPECT_EQ(current_instrument, 1);
}

TEST_F(MacroBrowsers, RememberedPositionsAreKeptInRange) {
    run("tap Ctrl+M Tab Esc Esc");
    // A position far beyond the last row is brought back to FF, in the list of macros and in the
    // graph alike.
    workspace::reset_bank_positions(workspace::kInternalInstrumentData, 999);
    expect_after("Ctrl+M", "►FF◄");
    expect_after("Tab", "ARPEGGiO (FF)");
}

TEST_F(MacroBrowsers, TheGraphsMoveAloneOrTogether) {
    fill(songdata);
    // One End stops at hex 14, the twentieth and last step of arpeggio 1, and a second goes on to
    // FF. Home comes back by the same stop.
    expect_after("Ctrl+M Tab Shift+Left Shift+End", "ARPEGGiO (14)");
    expect_after("Shift+End Shift+PgDn", "ARPEGGiO (FF)");
    expect_after("Shift+Home", "ARPEGGiO (14)");
    expect_after("Shift+Home Ctrl+Right Shift+Ctrl+PgDn", "ARPEGGiO (13)");
    EXPECT_TRUE(run.shows("ViBRATO (14)"));
    expect_after("Ctrl+LBracket", "(iNS_01)");
    expect_after("Ctrl+RBracket", "(iNS_02)");
}

TEST_F(MacroBrowsers, EnterGivesTheSelectedTablesToTheInstrument) {
    fill(songdata);
    // A reference into the song, so the checks below see each change as it is made.
    const tREGISTER_TABLE& macro = songdata.fmreg_tables[1];
    expect_after("Ctrl+M Tab", kTableBrowser);
    // The bar is on tables 1, where the arpeggio has only zeros and the vibrato is empty, so the
    // pitch stays. Tables 2 add the octave, but not the instrument's own vibrato 3.
    EXPECT_EQ(octaves_heard(), std::set{3});
    run("tap Down");
    EXPECT_EQ(octaves_heard(), (std::set{3, 4}));

    // Esc drops the selection, and the instrument keeps its arpeggio 2.
    run("tap Shift+Alt+Space Esc");
    EXPECT_EQ(macro.arpeggio_table, 2);

    // The vibrato goes back to the instrument's own; the second Enter must not undo the first.
    expect_after("Tab Home Ctrl+Space Enter", kInstrumentBrowser);
    EXPECT_EQ(macro.vibrato_table, 3);
    run("tap Enter");
    EXPECT_EQ(macro.arpeggio_table, 1);

    // With neither kind selected, Enter takes both tables away from the instrument, and the label
    // for them disappears from the screen.
    expect_after("Ctrl+M Tab Shift+Ctrl+Alt+Space Enter", kInstrumentBrowser);
    EXPECT_EQ(macro.arpeggio_table + macro.vibrato_table, 0);
    EXPECT_FALSE(run.shows("MACRO:"));
}

// For the editor of the shared tables, which opens with its cursor in the arpeggio of slot 40.
class BankOfTables : public MacroBrowsers {
protected:
    BankOfTables() {
        workspace::av_arpeggio_table = workspace::av_vibrato_table = 40;
        // Length 9 occurs in no table that fill() makes, so it shows which kind a load has
        // overwritten and which it has left alone.
        edited = {.arpeggio = {.length = 9}, .vibrato = {.length = 9}};
    }

    // From the instrument list, whose load command allows the whole bank.
    void open_tables(const std::string& key = "Enter") {
        workspace::load_av_macros_only = workspace::load_arpeggio_macros = true;
        open_bank(key);
    }

    tMACRO_TABLE& edited = songdata.arp_vib_tables[40];
};

TEST_F(BankOfTables, EnterCopiesTheSelectedKindOverTheEditedTable) {
    run("tap Ctrl+E");
    open_bank();
    EXPECT_TRUE(run.shows(" Mine.q9w ► A/V MACROS [iNS_01] "));
    EXPECT_TRUE(run.shows(" 02 ║ 02  │ 01  │ 01  │ 02  │ ∙∙   ║ ··  │"));
    // Row 2 of the bank goes into slot 40, the one being edited, and only as an arpeggio; the
    // vibrato there keeps its 9.
    run("tap Down Enter");
    EXPECT_EQ(edited.arpeggio.data[2], 12);
    EXPECT_EQ(edited.vibrato.length, 9);
    EXPECT_FALSE(song_untouched);

    songdata.arp_vib_tables[1].vibrato.length = 5;
    expect_after("Ctrl+M", " ARPEGGiO/ViBRATO MACRO BROWSER [iNS_01] ");
    // Switches the selection to vibrato, so row 1 replaces just that half and the arpeggio taken
    // before remains.
    run("tap Shift+Ctrl+Space Enter");
    EXPECT_EQ(edited.arpeggio.data[2], 12);
    EXPECT_EQ(edited.vibrato.length, 5);
}

TEST_F(BankOfTables, AllTablesOfTheSelectedKindsAreReplaced) {
    open_tables();
    expect_after("Ctrl+Enter", "ALL UNSAVED ARPEGGiO MACRO DATA WiLL BE LOST");
    run("tap Y");
    EXPECT_EQ(songdata.arp_vib_tables[2].arpeggio.length, 2);
    // The bank's slot 40 is empty, and replacing all tables empties the song's slot too.
    EXPECT_EQ(edited.arpeggio.length, 0);
    EXPECT_EQ(edited.vibrato.length, 9);

    // From the selector the whole bank brings the vibrato tables as well, so the 9 that survived
    // the first load is gone after this one.
    open_tables("Shift+Enter Y");
    EXPECT_EQ(songdata.arp_vib_tables[3].vibrato.length, 2);
    EXPECT_EQ(edited.vibrato.length, 0);
}

}  // namespace
}  // namespace browsers::test
