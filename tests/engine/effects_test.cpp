// Events against what reaches the chip. Every case is played twice, the second time with its columns exchanged.
#include <utility>

#include "engine/chip_registers.hpp"
#include "engine/options.hpp"
#include "engine/replay/wave_table.hpp"
#include "engine/rig.hpp"

namespace engine {
namespace {

// One song for track 1 and what it should give. A bar separates lines, and in the frequency and
// level tables a space separates the three ticks of a line. The watched lines are the last ones,
// so "n49 i1|n53 320" with one expected line leaves the first line as preparation.
struct Case {
    std::string lines;
    std::string expected;  // of the last lines, as many as it has
};

class Effects : public Rig {
protected:
    // Each run starts from a new song, plays the preparing lines, and then hands the number of
    // watched lines to the callback, which must itself play them and return what it saw. It is
    // called after the chip's record is cleared, so writes from the preparation do not count.
    void play_each(const std::vector<Case>& cases, const std::function<std::string(int lines)>& watch) {
        for (const auto& [lines, expected] : cases) {
            for (const bool exchanged : {false, true}) {
                new_song();
                write(lines);
                if (exchanged) {
                    // Exchanging the two effect columns must not change the result. A case whose
                    // outcome depends on which column holds a command therefore does not belong in
                    // these tables.
                    for (tCHUNK& event : pattern_data[0][1]) std::swap(event.commands[1], event.commands[2]);
                }
                const int watched = split(expected, '|').size();
                start();
                run_lines(split(lines, '|').size() - watched);
                chip.clear();
                EXPECT_EQ(watch(watched), expected) << lines << (exchanged ? " (exchanged)" : "");
            }
        }
    }

    // A value joins the high and low pitch registers of track 1. In 3157 the bit 20 of the high
    // byte is the key, the block is 4 and the frequency number is 157; after a release the same
    // pitch reads 1157.
    void expect_frequencies(const std::vector<Case>& cases) {
        play_each(cases, [&](int lines) { return watch_lines(lines, [&] { return track1_frequency(); }); });
    }

    // A value holds the modulator's level and then the carrier's. They are attenuations: 00 is
    // loudest and 3F silent, and instrument 1 starts at 1005.
    void expect_levels(const std::vector<Case>& cases) {
        play_each(cases, [&](int lines) { return watch_lines(lines, [&] { return track1_levels(); }); });
    }

    // Here the result is the sequence of writes itself, so a change in their order fails as well.
    void expect_writes(const std::vector<Case>& cases) {
        play_each(cases, [&](int lines) {
            run_lines(lines);
            return take_writes();
        });
    }
};

TEST_F(Effects, ANewInstrumentAndNoteReachTheChipInOrder) {
    write("n49 i1");
    init_player();
    // What the rig's own stop left in the register cache must not hide a write.
    for (const int reg : {0x48, 0x4B, 0xA3}) opl3out(reg, 0x99);
    start();
    run_lines(1);
    // The levels go to 3F before the voice is loaded, and the real levels follow it. The key bit
    // in B3 goes out before the low byte of the pitch in A3.
    EXPECT_EQ(take_writes(),
              "48=3F 4B=3F 28=21 2B=31 68=F2 6B=F3 88=54 8B=65 E8=01 EB=02 C3=36 48=10 4B=05 B3=31 A3=57");
}

// Slides cross blocks: with 140, 3297 plus 40 passes 2AE, the top of block 4, and goes on as 357F
// in block 5. At the ends of the range the pitch stops, at 3EAE above and 2157 below. Two slides
// on one line add up, so 101 and 102 raise 157 by 3 on each tick to 15A, 15D and 160.
TEST_F(Effects, SlidesMoveThePitch) {
    expect_frequencies({
        {"n49 i1 140 F06", "3197 31D7 3217 3257 3297 357F"},
        {"n49 i1 1FF", "3256 35FD 39A4"},
        {"n49 i1 210", "2E9F 2E8F 2E7F"},
        {"n49 i1 2FF", "2DB0 2A09 2662"},
        {"n96 i1 120", "3EA7 3EAE 3EAE"},
        {"n2 i1 210", "215B 2157 2157"},
        {"n49 i1 710", "3167 3167 3167"},
        {"n49 i1 801", "2EAE 2EAE 2EAE"},
        {"n49 i1 101 102", "315A 315D 3160"},
        {"n49 i1 &E4|&E4", "3157 315B 315B|315B 315B 315F"},
        {"n53 i1 &F4", "31B0 31AC 31AC"},
        {"n53 i1 102|R01|S00", "31B8 31BA 31BC|31BA 31B8 31B6"},
        {"n53 i1 102|R00", "31B6 31B6 31B6"},
        {"n53 i1 102|R01||R00", "31BC 31BC 31BC|31BE 31C0 31C2"},
        {"n53 i1 102|T01|U01", "31B8 31B8 31B8|31B6 31B6 31B6"},
        {"n53 i1 102|V01|W01", "31B8 31BA 31BC|31BA 31B8 31B6"},
        {"n53 i1 102|X01|Y01", "31B8 31B8 31B8|31B6 31B6 31B6"},
        {"n53 i1 >02|<01|", "31B2 31B4 31B6|31B5 31B4 31B3|31B3 31B3 31B3"},
        {"n53 i1 >02 ZFD|<01 ZFD", "31B2 31B2 31B2|31B1 31B1 31B1"},
        {"n53 i1 >20 ZFE|<01 ZFE", "31B0 31D0 31D0|31D0 31D0 31CF"},
        {"n53 i1 >02 ZE7", "31B0 31B0 31B0"},
    });
}

// From 157 in steps of 20 the pitch passes 177 and 197; the next step would give 1B7, so it ends
// on the target 1B0. The target outlives an empty line, so 300 continues with the earlier step of
// 10. After a note off, the portamento strikes the key again but still starts from the old pitch.
TEST_F(Effects, TonePortamentoStopsOnItsTarget) {
    expect_frequencies({
        {"n49 i1|n53 320", "3177 3197 31B0"},
        {"n53 i1|n49 340", "3170 3157 3157"},
        {"n49 i1|n61 310||300", "3167 3177 3187|3187 3187 3187|3197 31A7 31B7"},
        {"n49 i1|n61 310|A05|310", "3187 3187 3187"},
        {"n49 i1|n61 310|n37 501|G00", "3197 31A7 31B7|31C7 31D7 31E7"},
        {"n49 i1|off|n53 320", "1157 1157 1157|3177 3197 31B0"},
    });
}

// Arpeggio 047 takes the note, four semitones up and seven up, one on each tick. Vibrato 488 moves
// 1B0 down by 0B, 0F and 0B, passes through it, and then goes up by the same amounts. A 400 keeps
// the wave going from line to line, while an empty line between them holds the pitch without
// advancing the wave.
TEST_F(Effects, ArpeggioAndVibratoCircleTheNote) {
    expect_frequencies({
        {"n49 i1 047|047|", "3157 31B0 3202|3157 31B0 3202|3157 3157 3157"},
        {"n49 i1 047|O01|P00", "31B0 3202 3157|31B0 3202 3157"},
        {"n95 i1 01F", "3E63 3E87 3EAE"},
        {"n49 i1 $47|$47", "3157 3157 3157|3157 3157 31B0"},
        {"n53 i1 488|400|601|H00", "31A5 31A1 31A5|31B0 31BB 31BF|31BB 31B0 31A5|31A1 31A5 31B0"},
        {"n53 i1 488||400", "31A5 31A5 31A5|31A5 31A1 31A5"},
        {"n53 i1 488|601||600", "31BF 31BF 31BF"},
        {"n53 i1 488 ZFD|601|H01", "31A5 31A5 31A5|31A1 31A1 31A1|31A5 31A5 31A5"},
        {"n53 i1 ~88|~00", "31B0 31A5 31A5|31A5 31A5 31A1"},
        {"n53 i1 ~88 ZFD", "31B0 31B0 31B0"},
        {"n53 i1 488|ZFB", "31B0 31B0 31B0"},
        {"n53 i1 488 `80", "31AC 31A8 31AC"},
        {"n53 i1 488 `F1", "31A1 31B0 31BF"},
        {"n53 i1 4FF `FC", "31AD 31AA 31A6"},
    });
}

// Fine tuning adds up over lines: 15D plus 3 from &43 minus 1 from &51 gives 15F. A delay of 3
// reaches past the ticks 0 to 2 of a line, so with &23 the new note is not heard at all.
TEST_F(Effects, NotesAreTunedDelayedAndCut) {
    expect_frequencies({
        {"n193 i1", "3157 3157 3157"},
        {"n49 i1 &43||&43|&43 &51", "315A 315A 315A|315D 315D 315D|315F 315F 315F"},
        {"n49 i1|n53 &21", "3157 31B0 31B0"},
        {"n49 i1|n53 &23|", "3157 3157 3157|3157 3157 3157"},
        {"n49 i1 &31", "3157 1157 1157"},
        {"n49 i1|off 310", "1157 1157 1157"},
    });
}

// C20 gives the carrier 3F - 20 = 1F and leaves the modulator of instrument 1 alone, but sets both
// operators of instrument 2. C50 is beyond the range and ends at 00. The global volume scales
// instead: %20 turns the carrier's volume 3A into 3A * 20 / 3F = 1D, which is level 22.
TEST_F(Effects, VolumesAreSetOnTheOperatorsThatSound) {
    expect_levels({
        {"n49 i1 C20|I10|920", "101F 101F 101F|102F 102F 102F|1F2F 1F2F 1F2F"},
        {"n49 i1 =20", "271F 271F 271F"},
        {"n49 i2 C20|=10", "1F1F 1F1F 1F1F|2F2F 2F2F 2F2F"},
        {"n49 i1 C50", "1000 1000 1000"},
        {"n49 i1 C20|ZF1", "1005 1005 1005"},
        {"n49 i1 C20 ZF2|i1 ZF3|i1", "101F 101F 101F|1005 1005 1005"},
        {"n49 i1 %20", "1022 1022 1022"},
        {"n49 i1 %00|%3F", "103F 103F 103F|1005 1005 1005"},
        {"n49 i2 %00|%3F|i2", "3F3F 3F3F 3F3F|3F3F 3F3F 3F3F|1005 1005 1005"},
    });
}

// A02 raises the attenuation by 2 on each tick, from 05 to 07, 09 and 0B. Where both digits are
// set, as in A12, the first one wins and the sound gets louder. After ZF4 the slide AF0 cannot
// pass the instrument's own level: 1F drops to 10 and then stops at 05, until ZF5 lifts the limit.
TEST_F(Effects, VolumeSlides) {
    expect_levels({
        {"n49 i1 A02|A12|AF0|A00", "1007 1009 100B|100A 1009 1008|1000 1000 1000|1000 1000 1000"},
        {"n49 i1 C10|A0F", "103E 103F 103F"},
        {"n49 i2 A02|K02", "1207 1409 160B|180D 180D 180D"},
        {"n49 i1 C20 ZF4|AF0|ZF5|K10", "1010 1005 1005|1005 1005 1005|1004 1004 1004"},
        {"n49 i1 ZF6|A01|ZF8|K01", "1105 1205 1305|1305 1305 1305|1306 1306 1306"},
        {"n49 i2 ZF7|A01", "1006 1007 1008"},
        {"n49 i1 ZF6 ZF7|A01", "1106 1207 1308"},
        {"n49 i1|501|G00|601|H00", "1006 1007 1008|1009 1009 1009|100A 100B 100C|100D 100D 100D"},
        {"n49 i1 O01|P00", "1006 1007 1008|1009 1009 1009"},
        {"n49 i1 R01|S00|T00|U00", "1006 1007 1008|1009 100A 100B|100C 100D 100E|100F 1010 1011"},
        {"n49 i1 V01|W00|X00|Y00", "1006 1006 1006|1007 1007 1007|1008 1008 1008|1009 1009 1009"},
        {"n49 i1 &D4|&C1", "1005 1009 1009|1009 1009 1008"},
        {"n49 i1 &78", "100C 1014 101B"},
        {"n49 i1 &98", "100C 100C 100C"},
        {"n49 i1 &B8", "1005 100C 100C"},
        {"n49 i1 %20|&68|&68", "101A 1013 100B|1005 1005 1005"},
        {"n49 i1 %20|&88", "101A 101A 101A"},
        {"n49 i1 %20|&A8", "1022 1022 101A"},
    });
}

// Retriggering changes the volume at each strike and counts its ticks across lines. With Q11 and
// then Q15 it strikes on every second tick: 06, 07, then 17 on the middle tick of the next line.
// The scaling forms work on the volume: Q16 takes two thirds of 20, which is 15 or level 2A, and
// then of that 0E or level 31.
TEST_F(Effects, TremoloTremorAndRetriggerChangeTheVolumeInTurn) {
    expect_levels({
        {"n49 i1 C20|M88|M00|ZFC", "102A 102E 102A|101F 1014 1010|101F 101F 101F"},
        {"n49 i1 C20|M88 ZFE|M00", "102A 102A 102A|102E 102E 102E"},
        {"n49 i1 C20|^88", "101F 101F 102A"},
        {"n49 i1 C20|^88 ZFE", "101F 101F 101F"},
        {"n49 i1 N21|N21|", "1005 1005 103F|1005 1005 103F|1005 1005 1005"},
        {"n49 i1 N12|N12", "1005 103F 103F|1005 103F 103F"},
        {"n49 i1 N10", "1005 1005 1005"},
        {"n49 i1 Q11|Q15", "1006 1006 1007|1007 1017 1017"},
        {"n49 i1 C20|Q1B|Q18", "101B 101B 1017|1017 1017 1017"},
        {"n49 i1 C20|Q16", "102A 102A 1031"},
        {"n49 i1 C20|Q17", "102F 102F 1037"},
        {"n49 i1 C10|Q1E", "1027 1027 101B"},
        {"n49 i1 C10|Q1F", "101F 101F 1000"},
        {"n49 i1 Q05", "1005 1005 1005"},
    });
}

TEST_F(Effects, CommandsRewriteOneFieldOfTheVoice) {
    std::vector<Case> cases = {
        {"Z01", "BD=80"}, {"Z11", "BD=40"}, {"Z02", ""},      {"Z2A", "68=A2"}, {"Z3A", "68=FA"}, {"Z4A", "88=A4"},
        {"Z5A", "88=5A"}, {"Z6A", "6B=A3"}, {"Z7A", "6B=FA"}, {"Z8A", "8B=A5"}, {"Z9A", "8B=6A"}, {"ZA5", "C3=3A"},
        {"ZB1", "C3=16"}, {"ZB2", "C3=26"}, {"ZB7", ""},      {"J3F", "EB=03"}, {"JF4", "E8=04"}, {"JFF", ""},
        {"#01", "C3=37"}, {"#15", "28=25"}, {"#22", "48=90"}, {"#31", "28=A1"}, {"#41", "28=61"}, {"#51", "28=31"},
        {"#60", "28=01"}, {"#75", "2B=35"}, {"#81", "4B=45"}, {"#91", "2B=B1"}, {"#A1", "2B=71"}, {"#B0", "2B=21"},
        {"#C0", "2B=11"}, {"#D1", ""},
    };
    // The instrument goes on the line before, so that the expected write shows one field changed
    // in a known voice. Z2A turns 68=F2 into A2, and Z3A into FA. An empty expectation means that
    // the register already holds the value or the command does nothing.
    for (Case& each : cases) each.lines = "n49 i1|" + each.lines;
    expect_writes(cases);
}

// Striking again takes two writes of B3, first without the key bit. Under ZFF the new pitch shows
// only A3=B0: 3157 and 31B0 share the high byte, so B3 does not change.
TEST_F(Effects, CommandsStrikeAndReleaseTheKey) {
    expect_writes({
        {"n49 i1|n49 i1", "B3=00 B3=31"},
        {"n49 i1|ZE4", "B3=00 B3=31"},
        {"n49 i1|L01", "B3=00 B3=31 B3=00 B3=31"},
        {"n49 i1|L02", "B3=00 B3=31"},
        {"n49 i1|L00", ""},
        {"n49 i1|&21", "B3=00 B3=31"},
        {"n49 i1|n53 !01 ZFF", "A3=B0"},
        {"n49 i1|ZF0", "48=3F 4B=3F B3=00 68=FF 6B=FF 88=FF 8B=FF B3=11"},
        {"n49 i1 ZF0|i1", "68=F2 6B=F3 88=54 8B=65 48=10 4B=05"},
        {"n49 i1 ZE3|n53 330", "B3=00 B3=31 A3=87 A3=B0"},
        {"n49 i1 ZE3|ZE2|n53 330", "A3=87 A3=B0"},
    });

    // Under the player's options the same portamento arrives at its target in one write, where the
    // default options show the step to 187 as well.
    options = kPlayerOptions;
    expect_writes({{"n49 i1 ZE3|n53 330", "B3=00 B3=31 A3=B0"}});
}

TEST_F(Effects, ThePlayerDropsAFirstNoteUnderAPortamentoOnTracks17And18) {
    for (const auto& [program, heard] : {std::pair{Options{}, "3157"}, std::pair{kPlayerOptions, "0000"}}) {
        options = program;
        new_song();
        // Track 16 is the control: it sounds under both sets of options, so a silent result on 17
        // and 18 is not due to the events themselves.
        for (const int track : {16, 17, 18}) write("n49 i1 330|&20", track);
        start();
        run_lines(2);
        EXPECT_EQ(word(0x1B6, 0x1A6), "3157");
        EXPECT_EQ(word(0x1B7, 0x1A7), heard);
        EXPECT_EQ(word(0x1B8, 0x1A8), heard);
    }
}

// The slide on track 3 adds 10 on each of three ticks, so 343 becomes 391. Tracks 5 and 6 have no
// command and take it over. Track 4 keeps to its own command, and the <00 on track 7 ends the
// slide for track 8 too. The third line is empty and must not add another 48.
TEST_F(Effects, AGlobalSlideReachesTheLaterTracksForOneLine) {
    for (int track = 1; track <= 8; ++track) write("n49 i1", track);
    write(">10", 3, 0, 1);
    write("A01", 4, 0, 1);
    write("701", 1, 0, 1);
    write("<00", 7, 0, 1);
    start();
    run_lines(3);
    std::vector<int> pitches;
    for (int track = 1; track <= 8; ++track) pitches.push_back(tracks.freq_table[track].f_number());
    EXPECT_EQ(pitches, (std::vector{344, 343, 391, 343, 391, 391, 343, 343}));
}

TEST_F(Effects, TheLongestWaveHasAnUpperHalf) {
    // The table is global state that calc_vibtrem_shift reads, so it has to be chosen before the
    // first step.
    set_vibtrem_table(0xFF);
    WaveState wave{.speed = 8, .depth = 8};
    std::vector<int> seen;
    for (int step = 0; step < 16; ++step) {
        const auto [amount, upwards] = calc_vibtrem_shift(wave);
        // The direction comes separately from the amount; the sign puts both into one list. One
        // full wave takes 16 steps, the first half downwards to 15 and the second upwards.
        seen.push_back(upwards ? amount : -amount);
    }
    EXPECT_EQ(seen, (std::vector{-3, -7, -11, -15, -11, -7, -3, 0, 3, 7, 11, 15, 11, 7, 3, 0}));
}

TEST(EffectTable, LettersAndMonitorNames) {
    EXPECT_EQ(effect_code_of_letter('z'), Effect::extended);
    EXPECT_EQ(effect_code_of_letter('`'), Effect::set_custom_speed_table);
    EXPECT_EQ(effect_code_of_letter('*'), std::nullopt);

    // Names fill eight characters, with spaces if there is nothing to show. For the waveform an F
    // leaves one operator as it is, so F0 is named for the modulator alone and 37 for no single
    // one.
    const std::pair<Command, std::string> names[] = {
        {{}, "        "},
        {command(Effect::arpeggio, 1), "Arpeggio"},
        {command(Effect::tone_portamento_volume_slide, 0), "Por\rVSl\x19"},
        {command(Effect::fine_slide_down_fine_volume_slide, 0x10), "Por\x17VSl\x12"},
        {command(Effect::set_waveform, 0xFF), "SetW\032Car"},
        {command(Effect::set_waveform, 0xF0), "SetW\032Mod"},
        {command(Effect::set_waveform, 0x37), "SetWform"},
        {command(Effect::swap_vibrato_table, 0xAB), "VibT\032AB "},
        {command(Extended::panning, 3), "        "},
        {command(Switch::force_fine), "VibrFine"},
        {command(Extended2::extra_fine_slide_down, 1), "Porta\x0C\x17 "},
        {command(FmField::connection, 0), "Conct\032FM"},
        {command(Effect::global_slide_down, 1), "GlPorta\x19"},
        {command(Effect{48}, 1), "        "},
    };
    // The second argument matters for the commands that refine another effect: with a global
    // slide, force_extra_fine is named after that slide.
    for (const auto& [command, name] : names) EXPECT_EQ(effect_monitor_name(command, Effect::tremor), name);
    EXPECT_EQ(effect_monitor_name(command(Switch::force_extra_fine), Effect::global_slide_up), "GlPortXF");
}

}  // namespace
}  // namespace engine
