/*
 * Builds AMD files and compares the imported song, mostly as text, with what the bytes should
 * give. The header comes first, then the signatures, single events, packed tracks and too many
 * patterns. An expected event shows the note in decimal, and the instrument and effects in
 * hexadecimal.
 */
#include "importers/fixture.hpp"

namespace importers::test {
namespace {

TEST(Amd, ReadsTheHeader) {
    // The second name fills its 24 bytes and so has no end mark.
    File file = amd(0x10, 2).text(0, " Tune ").text(24, "a name that has no end..").text(48, "bass\xFF\xFF");
    const Import import("amd", file.put(71, kRegisters).put(932, {3}).put(934, {2, 3, 1, 1}));
    EXPECT_EQ(import.setup(), "50/6, 9, 80, 00");
    EXPECT_EQ(import.data().patt_len, 64);
    EXPECT_EQ(import.data().song_name.view(), "Tune");
    EXPECT_EQ(import.data().composer.view(), "a name that has no end..");
    // The order has 3 entries, so the fourth byte is not used. Entry 3 becomes 80 as well.
    EXPECT_EQ(import.order(4), "02 80 01 80");
    EXPECT_EQ(import.instrument(1), "F0 F5 F1 F6 F2 F7 F3 F8 00 01 0A 00 00 00");
    EXPECT_EQ(import.name(1), "bass");
    EXPECT_EQ(Import("amd", file, {.adjust_tracks = false}).data().nm_tracks, 18);
}

TEST(Amd, TellsTheProgramsBySignature) {
    EXPECT_EQ(module_format_code(Import("xms", amd(0x10)).result), 5);
    EXPECT_EQ(module_format_code(Import("amd", amd(0x10).text(1062, "<o\xEFQU\xEERoR")).result), 5);
    EXPECT_EQ(module_format_code(Import("amd", amd(0x10).text(1062, "PiRuLoT53")).result), 6);
    expect_refused("amd", amd(0x10).text(1062, "z"), LoadError::corrupted);
    // This keeps the whole signature, 9 bytes from 1062, but loses the version byte behind it.
    expect_refused("amd", amd(0x10).cut(1071), LoadError::corrupted);
    expect_refused("amd", amd(0x12), LoadError::unknown_version);
}

TEST(Amd, ConvertsEvents) {
    // In 0xCF the high digit is note 12, the next three bits are octave 7 and the lowest bit adds
    // 16 to the instrument: 7 * 12 + 12 = 96, and 2 + 16 is 0x12. Note 13 in 0xD0 drops the whole
    // event. For effect 9 the tens of the parameter choose the effect and the units are its value.
    expect_events("amd", [](const Bytes& event) { return amd(0x10).append(event); },
                  {{{0, 0x20, 0xCF}, "96 12 ... ..."}, {{0, 0x20, 0xD0}, ".. .. ... ..."}, {{99, 1}, ".. .. 163 ..."},
                   {{5, 2}, ".. .. 205 ..."},          {{92, 3}, ".. .. I3F ..."},         {{2, 3}, ".. .. 90E ..."},
                   {{0, 3}, ".. .. ... ..."},          {{70, 4}, ".. .. C3F ..."},         {{120, 5}, ".. .. B63 ..."},
                   {{64, 6}, ".. .. D3F ..."},         {{0, 7}, ".. .. E12 ..."},          {{31, 7}, ".. .. F1F ..."},
                   {{32, 7}, ".. .. E20 ..."},         {{99, 7}, ".. .. ... ..."},         {{9, 8}, ".. .. 309 ..."},
                   {{1, 9}, ".. .. Z01 ..."},          {{11, 9}, ".. .. Z11 ..."},         {{12, 9}, ".. .. ... ..."},
                   {{23, 9}, ".. .. A30 ..."},         {{34, 9}, ".. .. A04 ..."},         {{45, 9}, ".. .. &C5 ..."},
                   {{56, 9}, ".. .. &D6 ..."}});
}

TEST(Amd, SharesPackedTracksBetweenPatterns) {
    File file = amd(0x11, 1);
    // Nine places make a pattern, so place 1 is track 2 of pattern 0 and place 11 is track 3 of
    // pattern 1.
    for (int place = 0; place < 18; ++place) file.word(1072 + 2 * place, place == 1 || place == 11 ? 1 : 0xFFFF);
    // The count of tracks is far too high, and the first one has a number that no pattern can use.
    file.append({0xFF, 0xFF}).append({0x40, 0x02, 0, 0x10, 0x10, 0x80});
    // Track 1: an event, 0x82 for two empty lines, another event, and 0x80 to close. The parameter
    // 0x2F is 47, which gives the digits in 047.
    file.append({1, 0, 0x2F, 0x10, 0xA8, 0x82, 0, 0x20, 0x10, 0x80});
    const Import import("amd", file);
    const auto track = ElementsAre("58 01 047 ...", ".. .. ... ...", ".. .. ... ...", "1 02 ... ...", ".. .. ... ...");
    EXPECT_THAT(import.lines(0, 5, 2), track);
    EXPECT_THAT(import.lines(1, 5, 3), track);
    // The unusable number 0x0240 is 576, or 64 * 9, and would land in this pattern.
    EXPECT_EQ(import.event(64, 0), ".. .. ... ...");
}

TEST(Amd, DropsThePatternsThatASongHasNoRoomFor) {
    for (const std::uint8_t version : {0x10, 0x11}) {
        EXPECT_TRUE(Import("amd", amd(version, 255).append(Bytes(256 * 1728, 0x11))).result.ok());
    }
}

}  // namespace
}  // namespace importers::test
