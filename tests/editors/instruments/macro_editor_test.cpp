/*
 * Drives the macro editor by keys in its two modes, for an instrument and for free arpeggio and
 * vibrato slots. Tests fill the tables or the cursor's place directly, open the editor, type, and
 * then read the same memory, the screen or the chip's registers. Many also watch song_untouched,
 * since moving, drawing and previewing must leave it set while an edit must clear it. Where one
 * test checks several edits, it sets the flag again in between.
 */
#include <cstring>

#include "base/settings.hpp"
#include "editors/instruments/fixture.hpp"
#include "engine/tracks.hpp"
#include "workspace/macro_editor_state.hpp"
#include "workspace/macros/fm_columns.hpp"
#include "workspace/marks.hpp"

namespace editors::test {
namespace {

using base::config;
using workspace::MacroMode;

class MacroEditor : public InstrumentWindows {
protected:
    // Opens the instrument mode with both slots set and the cursor in that field.
    void open_at(int field) {
        fm.arpeggio_table = fm.vibrato_table = 1;
        at.field = field;
        run("tap Ctrl+Q");
    }

    // The fifteen bytes of an FM-register row.
    std::string bytes(int row) const {
        std::string text;
        for (const int byte : base::bytes_of(fm.rows[row])) text += base::byte2hex(byte) + ' ';
        return base::TrimStr(text);
    }

    // Columns count from 1, and Shift+Home goes to the first, so column 7 takes six steps to the
    // right.
    void go_to_column(int column) {
        run("tap Shift+Home");
        repeat(column - 1, "Right");
    }

    // References into the live state, so a test sees each key's effect at once. The three tables
    // remain those of number 1 when the editor goes on to another instrument or slot.
    workspace::MacroEditorPosition& at = workspace::macro_editor_positions(MacroMode::instrument);
    engine::tREGISTER_TABLE& fm = songdata.fmreg_tables[1];
    engine::tARPEGGIO_TABLE& arpeggio = songdata.arp_vib_tables[1].arpeggio;
    engine::tVIBRATO_TABLE& vibrato = songdata.arp_vib_tables[1].vibrato;
};

// Fields 1 to 7 belong to the FM table, 8 to 13 to the arpeggio and 14 to 20 to the vibrato. A
// slot of 0 means that there is no such table, and its fields are passed over: without an
// arpeggio, Enter goes from 7 to 14. A cursor left at field 10 of a missing arpeggio moves as if
// from field 1, so Down ends at 2.
TEST_F(MacroEditor, TheCursorGoesRoundTheTablesThatThereAre) {
    struct Move {
        int arpeggio_slot, vibrato_slot, from;
        const char* key;
        int to;
    };
    constexpr Move kMoves[] = {
        {0, 0, 7, "Tab", 1},        {0, 1, 7, "Enter", 14},      {1, 1, 7, "Tab", 8},
        {1, 0, 13, "Tab", 1},       {0, 0, 1, "Shift+Tab", 7},   {1, 0, 1, "Shift+Tab", 13},
        {0, 1, 14, "Shift+Tab", 7}, {1, 1, 20, "Shift+Tab", 19}, {1, 1, 8, "Up", 13},
        {1, 1, 6, "Down", 7},       {0, 0, 5, "Ctrl+Right", 5},  {1, 1, 2, "Ctrl+Left", 17},
        {1, 1, 6, "Ctrl+Right", 8}, {1, 1, 9, "Ctrl+Right", 15}, {1, 1, 9, "Ctrl+Left", 1},
        {1, 1, 16, "Ctrl+Left", 8}, {0, 1, 7, "Ctrl+Right", 20}, {1, 1, 20, "Ctrl+Right", 7},
        {0, 1, 10, "Down", 2},
    };
    for (const Move& move : kMoves) {
        fm.arpeggio_table = move.arpeggio_slot;
        fm.vibrato_table = move.vibrato_slot;
        at.field = move.from;
        run(std::string("tap Ctrl+Q ") + move.key + " Esc");
        EXPECT_EQ(at.field, move.to) << move.key << " from " << move.from;
    }
    EXPECT_TRUE(engine::song_untouched);
}

TEST_F(MacroEditor, TidyingAMarkAwayIsNoEdit) {
    // By a change of instrument, by leaving the list that asks for one, and in the register editor.
    for (const char* keys : {"Ctrl+Q Ctrl+RBracket Ctrl+LBracket Esc", "Ctrl+Q Shift+Enter Esc Esc",
                             "Ctrl+I Down Tab Ctrl+LBracket Ctrl+RBracket Esc Esc"}) {
        at.field = workspace::kFmTableField;
        workspace::mark_instrument(1);
        run(std::string("tap ") + keys);
        EXPECT_EQ(workspace::count_marked_instruments(), 0) << keys;
        EXPECT_TRUE(engine::song_untouched) << keys;
    }
}

// A loop from row 4 with a length of 3 covers rows 4 to 6, so 7 is the first place for the
// key-off; 0 means none. A 5 is refused and the cursor stays in the field, while a step up from 0
// goes straight to 7. Making the loop longer and moving it each push that first place on by one,
// from 7 to 9, and the key-off goes with it.
TEST_F(MacroEditor, TheKeyOffStaysBehindTheLoop) {
    run("tap Ctrl+Q Down 4 Down 3 Down 0 5 Enter");
    EXPECT_EQ(at.field, 4);
    EXPECT_EQ(fm.keyoff_pos, 0);
    run("tap 0 7 Enter");
    EXPECT_EQ(at.field, 5);
    EXPECT_EQ(fm.keyoff_pos, 7);

    run("tap Up NumMinus");
    EXPECT_EQ(fm.keyoff_pos, 7);
    run("tap 0 NumPlus NumPlus");
    EXPECT_EQ(fm.keyoff_pos, 8);
    run("tap Shift+Ctrl+PgDn Shift+Ctrl+End");
    EXPECT_EQ(fm.keyoff_pos, 9);
    run("tap 2 0 Enter Up 5 Esc");
    EXPECT_EQ(fm.keyoff_pos, 9);
    EXPECT_FALSE(engine::song_untouched);

    // The loop now starts at 201, and 201 + 55 = 256 is beyond the last row, 255. No place is left
    // for the key-off, so it is dropped, and a step up cannot bring it back.
    fm = {.loop_begin = 200, .loop_length = 55, .keyoff_pos = 255};
    run("tap Ctrl+Q Shift+Ctrl+End NumPlus");
    EXPECT_EQ(fm.loop_begin, 201);
    EXPECT_EQ(fm.keyoff_pos, 0);
}

TEST_F(MacroEditor, EveryColumnTypesIntoItsOwnBits) {
    config.command_typing = 1;
    open_at(7);
    // A key for each column; the slide's sign takes no digit.
    for (const char* key :
         {"1", "2", "3", "4", "5", "2", "A", "1", "6", "Backslash", "",          "Backslash", "",           //
          "F", "E", "D", "C", "7", "3", "1", "2", "B", "",          "Backslash", "",          "Backslash",  //
          "1", "6", "9", "A", "B", "C", "R", "D", "E"}) {
        // Home puts the cursor back on row 1 whatever the key did to it, so that all columns fill
        // the same row.
        run(std::string("tap ") + key + " Home Right");
    }
    // Columns share bytes: 2, A and 1 meet in the third byte as 6A, the level 2A below and the 1
    // in the two bits above it. The slide +ABC is stored low byte first, as BC 0A.
    EXPECT_EQ(bytes(1), "96 6B 6A B1 12 FE 34 DC 05 07 0D BC 0A 02 DE");
    run("tap Shift+End");
    EXPECT_TRUE(run.shows(" 31 2 B ·V·S 1 6 +ABC > DE "));
    run("tap Shift+Home");
    EXPECT_TRUE(run.shows("1 2 3 4 5 2A 1 6 T·K· F E D C 7"));
}

TEST_F(MacroEditor, WholeValuesAreTypedDigitByDigit) {
    config.command_typing = 2;
    open_at(7);
    go_to_column(6);
    // A level goes no higher than 3F, so the 4 is not taken as its first digit. 3 and F then
    // complete row 1, and the cursor goes on to row 2 for 1 and 2.
    run("tap 4 3 F 1 2");
    EXPECT_EQ(fm.rows[1].fm_data.mod_ksl_level, 0x3F);
    EXPECT_EQ(fm.rows[2].fm_data.mod_ksl_level, 0x12);

    // A zero takes the sign of the row above, and on the sign a step comes first.
    fm.rows[2].freq_slide = -20;
    go_to_column(30);
    run("tap 0 0 5 Up");
    EXPECT_EQ(fm.rows[3].freq_slide, -5);
    // On the sign, plus first steps from -5 to -4 and then turns that into 4.
    run("tap Left NumPlus");
    EXPECT_EQ(fm.rows[3].freq_slide, 4);
    EXPECT_EQ(at.fm_row, 4);
}

// 0x7F is a level of 3F, the highest, under a 1 in the top two bits. The first step up changes
// nothing, the step down gives 7E, and in the next column the 1 falls to 0 and stays there, which
// leaves 3E.
TEST_F(MacroEditor, StepsStopAtTheLimits) {
    fm.rows[1] = {.fm_data = {.mod_ksl_level = 0x7F}, .freq_slide = 1022};
    open_at(7);
    go_to_column(7);
    run("tap NumPlus Minus Right Minus Minus");
    EXPECT_EQ(fm.rows[1].fm_data.mod_ksl_level, 0x3E);
    go_to_column(31);
    run("tap NumPlus NumPlus Right Right Minus Minus");
    EXPECT_EQ(fm.rows[1].freq_slide, 1023);
    EXPECT_EQ(fm.rows[1].panning, engine::kPanLeft);
}

TEST_F(MacroEditor, TheKeypadJumpsOnlyWithShift) {
    open_at(7);
    run("tap Right NumLock Num7 NumLock Shift+Num1");
    EXPECT_EQ(at.fm_column, 35);
    EXPECT_EQ(bytes(1), "00 00 00 00 07 00 00 00 00 00 00 00 00 00 00");
    EXPECT_TRUE(base::is_data_empty(fm.rows[2]));
}

// Rows carry their own number as duration, to show where each goes. Deleting row 2 pulls 255 up to
// row 254 and leaves the last row blank; inserting at row 1 pushes it back down to 255. The later
// insertion on row 255 itself can only blank that row.
TEST_F(MacroEditor, RowsAreInsertedDeletedAndWrap) {
    for (const int row : {1, 2, 255}) fm.rows[row].duration = row;
    fm.length = 9;
    open_at(7);
    run("tap Down Del");
    EXPECT_EQ(fm.rows[254].duration, 255);
    EXPECT_EQ(fm.rows[255].duration, 0);
    run("tap Up Ins");
    EXPECT_EQ(fm.rows[1].duration, 0);
    EXPECT_EQ(fm.rows[2].duration, 1);

    // The first jump goes to the table's length, 9, and the next to the last row of all.
    // Shift+Down must not wrap there while cycle_pattern is off.
    run("tap Shift+Ctrl+Right");
    EXPECT_EQ(at.fm_row, 9);
    config.cycle_pattern = false;
    run("tap Shift+Ctrl+Right Shift+Down Ins");
    EXPECT_EQ(at.vib_row, 255);
    EXPECT_EQ(fm.rows[255].duration, 0);
    config.cycle_pattern = true;
    run("tap Down");
    EXPECT_EQ(at.fm_row, 1);
}

TEST_F(MacroEditor, ColumnsAreSwitchedOffAndCopiedBetweenOperators) {
    const auto disabled = [] {
        std::string text;
        for (const bool flag : songdata.dis_fmreg_cols[1]) text += flag ? 'x' : '.';
        return text;
    };
    fm.rows[200].fm_data = {.mod_ksl_level = 0xC0, .car_ksl_level = 0x15};
    open_at(7);
    go_to_column(7);
    run("tap Ctrl+Backspace Ctrl+Alt+M Ctrl+Alt+C");
    // Only the bits of the cursor's column are copied, but in every row: the carrier's level 15
    // joins the modulator's own C0 to make D5, here in row 200, far from the cursor.
    EXPECT_EQ(fm.rows[200].fm_data.mod_ksl_level, 0xD5);
    // Both digits of a level share one switch, so cursor column 7 turns off the sixth flag.
    EXPECT_EQ(disabled(), ".....x......................");
    EXPECT_TRUE(run.shows("══════════■■═"));
    run("tap Right Alt+S");
    EXPECT_EQ(disabled(), "xxxxxx.xxxxxxxxxxxxxxxxxxxxx");
    run("tap NumStar Shift+End Alt+S Ctrl+Backspace");
    EXPECT_EQ(disabled(), "......x.....................");
    run("tap Alt+R");
    EXPECT_EQ(disabled(), std::string(28, '.'));
}

TEST_F(MacroEditor, RowsTradeSoundsWithInstrumentsAndKeepTheirTriggers) {
    songdata.instruments[1] = {kReed.fm_data, engine::kPanLeft, -3, engine::kBassDrum};
    open_at(7);
    run("tap Ctrl+Z Up Ctrl+N Ctrl+E Home Ctrl+Enter Up Ctrl+C Down Ctrl+V Esc");
    // A row holds levels the other way round from an instrument: 3F - 10 = 2F and 3F - 02 = 3D. In
    // the eleventh byte 04 comes from the instrument, while 80 and 40 are the rows' triggers;
    // pasting row 1 over row 2 leaves the 40 in place.
    EXPECT_EQ(bytes(1), "21 21 2F 3D F0 F0 0F 0F 00 00 84 00 00 01 01");
    EXPECT_EQ(bytes(2), "21 21 2F 3D F0 F0 0F 0F 00 00 44 00 00 01 01");

    engine::song_untouched = true;
    run("tap Ctrl+Q Home Shift+Enter Down Down Enter");
    // All fourteen bytes agree, although a row has no fine tune and no percussion voice of its own
    // to give.
    EXPECT_EQ(record(3), record(1));
    EXPECT_FALSE(engine::song_untouched);

    engine::song_untouched = true;
    run("tap Down Shift+Ctrl+Enter Down Enter");
    EXPECT_EQ(bytes(2), "00 00 3F 3F 00 00 00 00 00 00 40 00 00 00 01");
    EXPECT_FALSE(engine::song_untouched);

    run("tap Ctrl+Alt+N");
    EXPECT_EQ(workspace::trigger_of(fm.rows[1]), workspace::Trigger::none);
    EXPECT_EQ(workspace::trigger_of(fm.rows[2]), workspace::Trigger::envelope_restart);
    EXPECT_EQ(workspace::current_instrument, 1);
}

// Row 255 holds both a slide and a duration, so it tells a copied column from a copied table: at
// first only the slide arrives. The slot numbers never travel with the table, which is why
// instrument 2 keeps its arpeggio slot 0.
TEST_F(MacroEditor, ColumnsAndTablesGoToAnotherInstrument) {
    fm.length = 5;
    fm.rows[255] = {.freq_slide = -300, .duration = 9};
    const engine::tREGISTER_TABLE& other = songdata.fmreg_tables[2];
    open_at(7);
    go_to_column(30);
    run("tap Alt+C C Ctrl+RBracket Ctrl+V");
    EXPECT_EQ(other.rows[255].freq_slide, -300);
    EXPECT_EQ(other.rows[255].duration, 0);

    // In a header the menu offers the whole table alone, and the arpeggio does not take it.
    run("tap Ctrl+LBracket Tab Ctrl+Left Alt+C A M Ctrl+Right Ctrl+V");
    EXPECT_TRUE(base::is_data_empty(arpeggio));
    run("tap Ctrl+RBracket Alt+P");
    EXPECT_EQ(other.length, 5);
    EXPECT_EQ(other.rows[255].duration, 9);
    EXPECT_EQ(other.arpeggio_table, 0);
}

// A plain byte is an interval of at most 96 half tones, so 97 is refused and 12 is taken in its
// place. With 0x80 added it is a note counted from C-1 as 1: C-4 is 37, hence A5, and B-2 is 24,
// hence 98. C-9, the 97th, is the highest, so D-9 leaves the row empty, and from C-9 only the step
// down has an effect, giving E0.
TEST_F(MacroEditor, ArpeggioRowsTakeIntervalsAndNotes) {
    const std::pair<const char*, int> kEntries[] = {
        {"C Enter", 0xA5},
        {"C Shift+3 Enter", 0xA6},
        {"C 1 Down", 0x81},
        {"C Backspace 7 Up", 7},
        {"C Backspace Enter D Enter", 0xA7},
        {"B Minus 2 Enter", 0x98},
        {"9 6 Enter", 96},
        {"9 7 Enter 1 2 Enter", 12},
        {"D 9 Enter Enter", 0},
        {"NumPlus Esc Down", 1},
        {"C 9 Enter Up Shift+Equals Minus Down", 0xE0},
    };
    open_at(13);
    for (const auto& [keys, value] : kEntries) {
        const int row = at.arp_row;
        run(std::string("tap ") + keys);
        EXPECT_EQ(arpeggio.data[row], value) << keys;
        EXPECT_EQ(at.arp_row, row + 1) << keys;
    }
    run("tap Home 5 Tab");
    EXPECT_EQ(at.field, 14);
    EXPECT_TRUE(run.shows("01 │ +5 "));
    EXPECT_TRUE(run.shows("02 │ C#4"));

    run("tap Ctrl+Left Up Shift+Ctrl+C Ctrl+PgDn Ctrl+V");
    EXPECT_EQ(fm.arpeggio_table, 2);
    EXPECT_EQ(songdata.arp_vib_tables[2].arpeggio.data, arpeggio.data);
}

TEST_F(MacroEditor, VibratoRowsAreSignedBytes) {
    config.command_typing = 2;
    open_at(20);
    run("tap 5 Right 8 F Left Up Minus Right 1 2 Minus Down Minus Up Up Up Ctrl+C End Ctrl+V");
    EXPECT_THAT(std::vector<int>(vibrato.data.begin(), vibrato.data.begin() + 4),
                testing::ElementsAre(-127, -0x12, -1, -1));
    EXPECT_EQ(vibrato.data[255], -127);
}

// Leaving with Esc keeps the chosen slots, 02 and 01, for the next visit but does not give them to
// the instrument; Shift+Esc does.
TEST_F(MacroEditor, TheFreeSlotsReachTheInstrumentOnlyWithShift) {
    workspace::macro_editor_positions(MacroMode::arpeggio_vibrato).field = 3;
    run("tap Ctrl+G Ctrl+PgDn Ctrl+Right Ctrl+PgUp Esc");
    EXPECT_TRUE(engine::song_untouched);
    run("tap Ctrl+G");
    EXPECT_TRUE(run.shows("ARPEGGiO (02)    ViBRATO (01)"));
    run("tap Shift+Esc");
    EXPECT_EQ(fm.arpeggio_table, 2);
    EXPECT_EQ(fm.vibrato_table, 1);
    EXPECT_FALSE(engine::song_untouched);
}

TEST_F(MacroEditor, ThePreviewPlaysTheTablesShownAndGivesTheInstrumentsBack) {
    songdata.instruments[1] = kReed;
    fm.arpeggio_table = 9;
    // Length, speed and a loop of one row, which is an octave up.
    run("tap Ctrl+G 1 Down 1 Down 1 Down 1 Down Down 1 2 Enter Ctrl+Space");
    // Drops what was heard so far, so that the peak can only come from the previewed note.
    run.forget_sound();
    run("down Z\n wait 150");
    EXPECT_GT(drive::peak(run.sound()), 1000);
    EXPECT_EQ(run.chip_register(0xB3), 0x31);
    run("up Z\n wait 50\n tap Alt+1\n down X\n wait 100");
    EXPECT_EQ(run.chip_register(0xA3), 0x81);
    EXPECT_EQ(run.chip_register(0x4B), 0x3F);
    EXPECT_TRUE(engine::tracks.keyoff_loop[1]);

    run("up X\n wait 50\n tap Ctrl+RBracket");
    // The instrument refers to slot 9 although the editor played another table with it, so its own
    // slot must be back once the preview has gone on to instrument 2.
    EXPECT_EQ(fm.arpeggio_table, 9);
    EXPECT_TRUE(run.shows("(iNS_02)"));
    run("tap Esc");
    EXPECT_FALSE(run.shows("MACRO EDiTOR"));
    EXPECT_EQ(songdata.fmreg_tables[2].arpeggio_table, 0);
    EXPECT_FALSE(engine::instrument_test_active);
}

TEST_F(MacroEditor, APairIsPreviewedWithFourOperatorsWhileTheSongWaits) {
    make_song();
    make_pair();
    run("tap F5 Ctrl+Q Space\n down Z\n wait 100");
    // The line is noted while the preview runs and must be the same a second later; only after the
    // preview ends may it grow.
    const int line = engine::playing_line;
    EXPECT_EQ(run.chip_register(0x104), 0x3F);
    run("wait 1000\n up Z\n wait 50");
    EXPECT_EQ(engine::playing_line, line);
    run("tap Space\n wait 500");
    EXPECT_GT(engine::playing_line, line);
    // The song's own track_4op_flags are back in the register, in place of the preview's 3F.
    EXPECT_EQ(run.chip_register(0x104), 0x01);
    run("tap Esc");
    EXPECT_TRUE(engine::song_untouched);
}

TEST_F(MacroEditor, SavesAndLoadsAnInstrumentWithItsMacro) {
    songdata.instruments[1] = kReed;
    run("tap Ctrl+Q 7 F2\n type reed\n tap Enter Ctrl+RBracket F3 End Enter");
    EXPECT_THAT(run.files.names(), testing::ElementsAre("reed.q9f"));
    EXPECT_EQ(record(2), record(1));
    EXPECT_EQ(songdata.fmreg_tables[2].length, 7);
    EXPECT_TRUE(run.shows("MACRO EDiTOR (iNS_02)"));
}

// The bank is loaded while slot 2 is shown, so its first arpeggio, of length 3, lands there and
// not in slot 1. The vibrato goes to slot 3, and slot 2 must still have none.
TEST_F(MacroEditor, ATableFromABankOrFromTheBrowserGoesIntoTheSlotShown) {
    arpeggio.length = 3;
    vibrato.length = 4;
    open_at(8);
    run("tap Ctrl+F2\n type all\n tap Enter Ctrl+PgDn F3 End Enter Home Enter");
    EXPECT_EQ(songdata.arp_vib_tables[2].arpeggio.length, 3);
    run("tap Ctrl+Right Ctrl+PgDn Ctrl+PgDn Ctrl+M Home Enter");
    EXPECT_EQ(songdata.arp_vib_tables[3].vibrato.length, 4);
    EXPECT_EQ(songdata.arp_vib_tables[2].vibrato.length, 0);
    EXPECT_TRUE(run.shows("ARPEGGiO (02)    ViBRATO (03)"));
}

// Going through all the columns and both other tables has each value drawn, even those that no key
// could enter. The song must still count as untouched, for showing a value is no reason to correct
// it.
TEST_F(MacroEditor, AnyBytesFromAFileAreShownAndKept) {
    for (const int byte : {0xFF, 0x80, 0x7F}) {
        std::memset(static_cast<void*>(&fm.rows), byte, sizeof fm.rows);
        arpeggio.data.fill(byte);
        vibrato.data.fill(static_cast<std::int8_t>(byte));
        songdata.instruments[1].perc_voice = byte;
        open_at(7);
        repeat(workspace::kFmColumns, "Right");
        run("tap Ctrl+Right Ctrl+Right Esc");
        EXPECT_TRUE(engine::song_untouched);
    }
}

// The first close comes while a note is half typed, the second during a preview. The program goes
// on running in between, since the keys after the first close open the editor again.
TEST_F(MacroEditor, ClosingTheProgramsWindowLeavesAnInputAndThePreview) {
    open_at(13);
    run("tap C");
    run.close_window();
    run("wait 500");
    EXPECT_FALSE(run.shows("MACRO EDiTOR"));
    run("tap Esc Ctrl+Q Space");
    run.close_window();
    run("wait 500");
    EXPECT_FALSE(run.shows("MACRO EDiTOR"));
}

}  // namespace
}  // namespace editors::test
