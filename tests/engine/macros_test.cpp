/*
 * Plays instrument macros one tick at a time and compares what reaches the chip. The tests fill
 * register, arpeggio and vibrato tables of the current song, play its opening line through strike,
 * and then call macro_poll_proc themselves, so one call is one macro tick and no clock takes part.
 * Where exact writes are compared, the recorder is cleared first to drop those of the note itself.
 */
#include "engine/macros.hpp"

#include "engine/rig.hpp"
#include "engine/voice.hpp"

namespace engine {
namespace {

class Macros : public Rig {
protected:
    // Row r lasts a tick and sets the carrier's multiplier to r.
    static tREGISTER_TABLE& numbered_rows(int length) {
        tREGISTER_TABLE& table = songdata.fmreg_tables[1];
        table.length = length;
        for (int row = 1; row <= length; ++row) {
            // Rows count from 1 and are replaced whole, so durations, slides and key bits have to
            // be set after this call.
            table.rows[row] = {.fm_data = {.car_flags_mult = static_cast<std::uint8_t>(row)}, .duration = 1};
        }
        return table;
    }

    template <class Table>
    static void fill(Table& table, int table_speed, std::initializer_list<int> values) {
        table.speed = table_speed;
        for (const int value : values) table.data[++table.length] = value;
    }

    void strike(const std::string& lines = "n49 i1") {
        write(lines);
        start();
        run_lines(1);
    }

    std::string rows_heard(int ticks) {
        std::string rows;
        for (int tick = 0; tick < ticks; ++tick) {
            macro_poll_proc();
            rows += std::to_string(chip.chip_register(0x2B) & 0x0F);
        }
        return rows;
    }

    std::string frequencies(int ticks) {
        std::string seen;
        for (int tick = 0; tick < ticks; ++tick) {
            macro_poll_proc();
            seen += (tick > 0 ? " " : "") + track1_frequency();
        }
        return seen;
    }
};

TEST_F(Macros, RowsLastTheirDurationAndLoop) {
    tREGISTER_TABLE& table = numbered_rows(6);
    table.loop_begin = 2;
    table.loop_length = 3;
    table.rows[1].duration = 3;
    // Row 3 costs a tick but sets nothing, so multiplier 2 is read twice: after 111 the loop over
    // rows 2 to 4 gives 2, 2, 4.
    table.rows[3].duration = 0;
    strike();
    EXPECT_EQ(rows_heard(10), "1112242242");
}

TEST_F(Macros, TheKeyOffPartWaitsForTheRelease) {
    struct Case {
        const char* event;
        int ticks_held;
        const char* after_release;
    };
    for (const auto& [event, held, heard] : {Case{"n49 i1", 3, "678888"}, Case{"n49 i1", 9, "555555"},
                                             Case{"n49 i1 ZE1", 9, "678678"}, Case{"n49 i1 ZE1 ZE0", 9, "555555"}}) {
        new_song();
        // A held note stops at row 5, just before keyoff_pos. Released after 3 ticks it goes on to
        // row 6 and rests on 8; after 9 ticks it has already come to rest and stays at 5, unless
        // ZE1 is in force, which also makes rows 6 to 8 repeat.
        numbered_rows(8).keyoff_pos = 6;
        strike(event);
        EXPECT_EQ(rows_heard(held), std::string("123455555").substr(0, held));
        key_off(1);
        EXPECT_EQ(rows_heard(6), heard) << event;
    }
}

TEST_F(Macros, ARowSetsItsEnabledColumnsAndTakesLevelsAsVolumes) {
    tREGISTER_TABLE_DEF& row = numbered_rows(1).rows[1];
    // Levels count as volumes, with 63 the loudest: 7F keeps its top bits 40 and gives 63 - 63 =
    // 0, hence 48=40, while B0 gives 63 - 48 = 15, hence 4B=8F.
    row = {{0xD2, 0x43, 0x7F, 0xB0, 0x12, 0x34, 0x56, 0x78, 3, 4, 0x0A}, 16, kPanRight, 1};
    strike("n49 i1|n49 i2|n49 i1");
    chip.clear();
    macro_poll_proc();
    EXPECT_EQ(take_writes(), "48=00 4B=0F 68=12 88=56 E8=03 6B=34 8B=78 EB=04 28=D2 2B=43 C3=2A 48=40 4B=8F A3=67");

    songdata.dis_fmreg_cols[1].fill(true);
    songdata.dis_fmreg_cols[1][2] = songdata.dis_fmreg_cols[1][16] = songdata.dis_fmreg_cols[1][22] = false;
    row.fm_data.mod_attack_decay = 0x19;
    run_lines(2);
    chip.clear();
    macro_poll_proc();
    // Disabled columns keep the instrument's bits: F2 takes only the 9 of the row's 19, 65 only
    // the 8 of 78, and 31 only bit 40 of 43.
    EXPECT_EQ(take_writes(), "68=F9 8B=68 2B=71");
}

TEST_F(Macros, RowsWorkTheKeyAndTheFrequency) {
    tREGISTER_TABLE& table = numbered_rows(6);
    songdata.dis_fmreg_cols[1].fill(true);
    songdata.dis_fmreg_cols[1][27] = false;
    table.rows[1].freq_slide = -1;
    fm::kEnvelopeRestart.set(table.rows[2].fm_data.feedback_connection, 1);
    fm::kZeroFrequency.set(table.rows[3].fm_data.feedback_connection, 1);
    fm::kNoteRetrigger.set(table.rows[6].fm_data.feedback_connection, 1);
    strike("n53 i1");
    chip.clear();
    for (const char* writes : {"A3=AF", "B3=00 B3=31", "B3=20 A3=00", "B3=31 A3=AF", "", "B3=00 B3=31 A3=B0"}) {
        macro_poll_proc();
        EXPECT_EQ(take_writes(), writes);
    }
}

TEST_F(Macros, AZeroFrequencyRowSavesTheWholeWord) {
    tREGISTER_TABLE& table = numbered_rows(5);
    // Row 2 brings back 3157 with its key bit, although the key was released meanwhile. Row 4
    // finds the word already at 2000, so that is what row 5 restores.
    for (const int row : {1, 3, 4}) fm::kZeroFrequency.set(table.rows[row].fm_data.feedback_connection, 1);
    strike();
    EXPECT_EQ(frequencies(1), "2000");
    key_off(1);
    EXPECT_EQ(frequencies(4), "3157 2000 2000 2000");
}

TEST_F(Macros, AnInstrumentWithoutEnvelopesIsStruckAgainByItsFirstRow) {
    songdata.instruments[1].fm_data = {.car_flags_mult = 1};
    numbered_rows(1).rows[1].fm_data = {
        .car_flags_mult = 1, .mod_ksl_level = 63, .car_ksl_level = 63, .car_attack_decay = 0xF0};
    strike();
    chip.clear();
    macro_poll_proc();
    EXPECT_EQ(take_writes(), "6B=F0 B3=00 B3=31");
}

TEST_F(Macros, ArpeggioValuesAreStepsOrFixedNotes) {
    songdata.fmreg_tables[1].arpeggio_table = 7;
    // After one tick on the note each value lasts two: 4 gives note 53, 0x70 changes nothing, 60
    // is held to 3EAE, 0x81 is note 1 itself, and 0 returns to the note.
    fill(songdata.arp_vib_tables[7].arpeggio, 2, {4, 0x70, 60, 0x81, 0});
    strike();
    EXPECT_EQ(frequencies(10), "3157 31B0 31B0 31B0 31B0 3EAE 3EAE 2157 2157 3157");
}

TEST_F(Macros, VibratoWaitsAndThenDeviatesFromTheNote) {
    songdata.fmreg_tables[1].vibrato_table = 255;
    fill(songdata.arp_vib_tables[255].vibrato, 2, {5, -5, 0});
    // Four ticks of delay and one of speed hold 31B0 for five ticks; 5 and -5 are then both
    // counted from the note.
    songdata.arp_vib_tables[255].vibrato.delay = 4;
    strike("n53 i1");
    EXPECT_EQ(frequencies(10), "31B0 31B0 31B0 31B0 31B0 31B5 31B5 31AB 31AB 31B0");
}

TEST_F(Macros, TablesAreSwappedFromTheirStartOrInMidRun) {
    const std::pair<const char*, const char*> cases[] = {
        {"n49 i1 !01|!02", "3181"}, {"n49 i1 !01|!02 ZFF", "31B0"}, {"n49 i1 !01|!00", "316B"},
        {"n49 i1 @01|@02", "3159"}, {"n49 i1 @01|ZFF @02", "315B"}, {"n49 i1 !01|n37 ZFF", "2D81"},
    };
    for (const auto& [lines, second_tick] : cases) {
        new_song();
        for (const int slot : {1, 2}) {
            // Table 2 holds 2, 4, 6, so the pitch tells where it was entered: note 49 becomes 51
            // (3181) from the start, or 53 (31B0) when ZFF keeps the position.
            fill(songdata.arp_vib_tables[slot].arpeggio, 1, {slot, 2 * slot, 3 * slot});
            fill(songdata.arp_vib_tables[slot].vibrato, 1, {slot, 2 * slot, 3 * slot});
        }
        strike(lines);
        macro_poll_proc();
        run_lines(1);
        EXPECT_EQ(frequencies(1), second_tick) << lines;
    }
}

}  // namespace
}  // namespace engine
