/*
 * Builds small S3M files byte by byte with the fixture's `s3m`, patches single fields at fixed
 * offsets, imports them and compares the result as text. An event reads as note, instrument, first
 * command and second command, such as "60 01 ... C28", with the note in decimal and the instrument
 * in hex. `commands` packs rows for the tests that look at commands alone. Parameters and
 * instruments carry over from row to row in playing order, so some tests set the order list as
 * well as the patterns.
 */
#include "importers/fixture.hpp"
#include "importers/songs/s3m_pass.hpp"

namespace importers::test {
namespace {

// Commands such as "H42" on successive lines of the first channel; "" is an empty line.
Bytes commands(const std::vector<std::string_view>& lines) {
    File rows;
    for (const std::string_view line : lines) {
        if (!line.empty())
            rows.append({0x80, std::uint8_t(line[0] - '@'), std::uint8_t(base::Str2Num(line.substr(1), 16))});
        // The 0 closes the line, an empty one too. "H42" becomes 0x80, 8, 0x42, 0, where 0x80
        // announces a command on channel 0.
        rows.append({0});
    }
    return rows.bytes;
}

TEST(S3m, ReadsHeaderAndInstruments) {
    File file = s3m({}, {0, 0xFE, 1, 0xFF}).text(0, "tune ").put(65, {0xFF, 0x82, 3});
    file.text(kInstrumentAt + 1, "LEAD.INS").put(kInstrumentAt + 16, kRegisters);
    const Import import("s3m", file);
    EXPECT_EQ(import.setup(), "50/6, 4, 80, 00");
    EXPECT_EQ(import.data().song_name.view(), "tune");
    // Orders from 0x80 up jump to the entry in their low bits. The skip marker 0xFE at entry 1
    // thus becomes 82, a jump to entry 2, and the end mark 0xFF becomes 80, back to the start.
    EXPECT_EQ(import.order(4), "00 82 01 80");
    EXPECT_EQ(import.instrument(1), kFromStandardOrder);
    EXPECT_EQ(import.name(1), "LEAD.INS");
    EXPECT_EQ(import.muted_tracks, (engine::PerTrack<bool>{false, true, true}));

    // Type 1 is a sampled instrument, which leaves no sound behind but keeps its name; the title
    // at 48 wins over the file name at 1. Speed 0 becomes 1, and tempo 1 gives way to 50.
    const Import sampled("s3m", file.put(kInstrumentAt, {1}).text(kInstrumentAt + 48, "drum").put(49, {0, 1}));
    EXPECT_TRUE(base::is_data_empty(sampled.data().instruments[1]));
    EXPECT_EQ(sampled.name(1), "drum");
    EXPECT_EQ(sampled.setup(), "50/1, 4, 80, 00");
    // The marker at entry 127 has no entry after it to jump to, so it goes back to 0.
    EXPECT_EQ(Import("s3m", s3m({}, Bytes(129, 0xFE))).data().pattern_order[127], 0x80);
}

TEST(S3m, ConvertsNotesAndVolumes) {
    // 0x4B is octave 4, semitone 11: 4 * 12 + 11 + 1 = 60. The instrument's volume 40 appears as
    // C28 unless the event brings its own, and 64 is held to 63, C3F. 0x9B would be note 120 and
    // is held to 97.
    expect_events("s3m", [](const Bytes& event) { return s3m({event}).put(kInstrumentAt + 28, {40}); },
                  {{{0x20, 0x4B, 1}, "60 01 ... C28"},
                   {{0x20, 0xFE, 1}, "off 01 ... ..."},
                   {{0x20, 0xFF, 1}, ".. 01 ... ..."},
                   {{0x20, 0x9B, 0}, "97 .. ... ..."},
                   {{0x60, 0x00, 1, 64}, "1 01 ... C3F"},
                   {{0x20, 0x00, 200}, "1 C8 ... ..."}});
}

TEST(S3m, ConvertsCommands) {
    // For D, an F in one nibble makes the slide a fine one: D04 gives A04, but DF4 gives K04.
    // Tempos are scaled by 2/5, so T7D, 125, becomes 50, E32; T1F is below the lowest tempo, 0x20,
    // and is dropped.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"A00", "..."}, {"A03", "F03"}, {"B05", "B05"}, {"C32", "D20"}, {"C40", "..."}, {"D04", "A04"}, {"DF4", "K04"},
        {"D40", "A40"}, {"D4F", "K40"}, {"D44", "..."}, {"E08", "20C"}, {"E14", "212"}, {"E1C", "214"}, {"EE2", "&F1"},
        {"EF3", "803"}, {"F01", "102"}, {"FEC", "&E3"}, {"FF3", "703"}, {"G10", "310"}, {"H42", "442"}, {"I42", "N42"},
        {"J47", "047"}, {"K04", "604"}, {"L04", "504"}, {"Q12", "Q21"}, {"R42", "M42"}, {"SB0", "ZC0"}, {"SC2", "&32"},
        {"SD2", "&22"}, {"SE2", "&12"}, {"S82", "..."}, {"T7D", "E32"}, {"T1F", "..."}, {"U42", "~42"}, {"V40", "%3F"},
    };
    for (const auto& [theirs, ours] : cases) {
        // With no note in the row, the first two columns are two characters wide, so the first
        // command starts at 6.
        EXPECT_EQ(Import("s3m", s3m({commands({theirs})})).event(0, 0).substr(6, 3), ours) << theirs;
    }
}

TEST(S3m, WritesOutRememberedParametersInPlayingOrder) {
    const Bytes played_first = commands({"J37", "D04", "EF5", "H42", "C00", "D08"});
    const Bytes played_second = commands({"H03", "K00", "", "J00", "F00"});
    const Import import("s3m", s3m({played_second, played_first}, {1, 0, 1}));
    EXPECT_EQ(import.event(1, 4), ".. .. D00 ZFB");
    EXPECT_THAT(import.lines(0, 5),
                ElementsAre(".. .. 443 ...", ".. .. 604 ...", ".. .. ZFB ...", ".. .. 037 ...", ".. .. 105 ..."));
}

TEST(S3m, GivesEveryLoopAStart) {
    EXPECT_THAT(Import("s3m", s3m({commands({"A03", "SB2", "", "SB1", "SB0", "", "SB1", "J00", "SB1"})})).lines(0, 9),
                ElementsAre(".. .. F03 ZC0", ".. .. ZC2 ...", ".. .. ZC0 ...", ".. .. ZC1 ...", ".. .. ZC0 ...",
                            ".. .. ... ...", ".. .. ZC1 ...", ".. .. ... ZC0", ".. .. ZC1 ..."));
}

TEST(S3m, ScalesSlidesByOctave) {
    // F00 repeats FFA, yet the same slide is 706 in octave 0 and 114 in octave 7. The depth of the
    // vibrato grows too, from 9 to F.
    const Bytes rows{0xA0, 0x00, 0, 'F' - '@', 0xFA, 0, 0xA0, 0x70, 0, 'F' - '@', 0, 0, 0x80, 'H' - '@', 0x49};
    EXPECT_THAT(Import("s3m", s3m({rows})).lines(0, 3), ElementsAre("1 .. 706 ...", "85 .. 114 ...", ".. .. 44F ..."));
}

TEST(S3m, TunesInstrumentsByTheirBaseRate) {
    // 8363 is the rate without a shift, and twice that is 12 semitones. 8800 lies 0.88 of a
    // semitone above it, so it rounds up to 1 with a negative fine tune.
    const int cases[][3] = {{0, 0, 0}, {8363, 0, 0}, {16726, 12, 0}, {8500, 0, 6}, {8800, 1, -3}, {4182, -12, 0}};
    for (const auto& [rate, semitones, fine_tune] : cases) {
        const Tuning tuning = tuning_of_base_rate(rate);
        EXPECT_EQ(std::pair(tuning.semitones, tuning.fine_tune), std::pair(semitones, fine_tune)) << rate;
    }

    // The second pattern is not in the order list.
    File file = s3m({{0x20, 0x40, 1, 0, 0x20, 0xFF, 1, 0, 0x20, 0x7B, 0}, {0x20, 0x40, 1}}, Bytes(128));
    // The order list plays the first pattern 128 times, but its notes may be shifted only once: 49
    // + 12 = 61. The last note names no instrument and takes the shift of the one before, 96 + 12,
    // held to 97.
    const Import import("s3m", file.word(kInstrumentAt + 32, 16726));
    EXPECT_THAT(import.lines(0, 3), ElementsAre("61 01 ... ...", ".. 01 ... ...", "97 .. ... ..."));
    EXPECT_EQ(import.event(1, 0), "61 01 ... ...");
    EXPECT_EQ(Import("s3m", file.word(kInstrumentAt + 32, 1000)).event(0, 0), "1 01 ... ...");
}

TEST(S3m, AddsTracksUpToEighteen) {
    // The low five bits of 0x24 and 0x32 are channels 4 and 18. Counted from 1 these are tracks 5
    // and 19, and the latter is past the limit.
    const Import import("s3m", s3m({{0x24, 0x40, 0, 0x32, 0x40, 0}}));
    EXPECT_EQ(import.data().nm_tracks, 18);
    EXPECT_EQ(import.event(0, 0, 5), "49 .. ... ...");
    EXPECT_EQ(import.event(0, 0, 19), ".. .. ... ...");
}

TEST(S3m, HandlesDamage) {
    expect_refused("s3m", s3m().put(29, {0x11}), LoadError::unknown_type);
    expect_refused("s3m", s3m().word(34, 0xFFFF), LoadError::corrupted);
    EXPECT_EQ(Import("s3m", s3m().text(kInstrumentAt + 76, "x")).result.load_flag(), LoadFlag::song_lost);

    const Bytes arpeggio = commands({"J47"});
    const Import cut("s3m", s3m({arpeggio, arpeggio}).cut(kPatternAt + 0x100));
    EXPECT_EQ(cut.result.load_flag(), LoadFlag::song_lost);
    EXPECT_EQ(cut.event(0, 0), ".. .. 047 ...");

    // Neither a length too short for itself nor a null pointer makes a pattern.
    for (const File& file : {s3m({arpeggio}).word(kPatternAt, 1), s3m({arpeggio}).word(99, 0).text(0, "a long name")}) {
        // The long name matters for the null pointer: with blank bytes at offset 0, a reader that
        // followed it would find an empty pattern as well.
        EXPECT_TRUE(base::is_data_empty(Import("s3m", file).loaded().patterns[0]));
    }
}

}  // namespace
}  // namespace importers::test
