/*
 * Checks the FMK importer: header, instruments, commands, description and damage. `fmk` supplies a
 * file whose offsets point at one instrument and one pattern, and tests patch it or hand it packed
 * rows. `convert` runs a list of events through the importer and returns the lines as text, with
 * `command` building events that hold nothing but a command.
 */
#include "importers/fixture.hpp"

namespace importers::test {
namespace {

// The order starts at 100 and has one entry in this file, so the offset follows right after it.
constexpr int kDescriptionOffsetAt = 101;

// Events on the first channel from the second line on, because the first line gets the speed table.
std::vector<std::string> convert(const std::vector<Bytes>& events) {
    // A zero byte ends a row, so this single one leaves the first line empty.
    File rows(1);
    for (const Bytes& event : events) rows.append(event).append({0});
    std::vector<std::string> lines = Import("fmk", fmk(rows.bytes)).lines(0, events.size() + 1);
    lines.erase(lines.begin());
    return lines;
}

Bytes command(std::string_view text) {
    return {0x81, std::uint8_t(text[0] - '@'), std::uint8_t(base::Str2Num(text.substr(1), 16))};
}

TEST(Fmk, ReadsHeaderAndInstruments) {
    File file = fmk().text(4, "tune").text(32, "me").put(62, {0x19, 70, 3}).put(77, {0b11'10'01'00});
    // There is one byte for each of 18 channels from 82 on, and 7 marks an unused one. Channel 10
    // is the last in use, which gives the ten tracks below.
    file.put(82, {0, 6, 0, 0, 7, 7, 6, 7, 7, 6}).put(100, {5});
    const Import import("fmk", file.text(kInstrumentAt, "LEAD.FIN").put(kInstrumentAt + 39, Bytes(11, 0xFF)));
    EXPECT_EQ(import.setup(), "70/3, 10, BB, 11");
    // Panning takes two bits a channel, lowest first: the values 0, 1, 2 and 3 come out as 11, 10,
    // 12 and 10.
    EXPECT_EQ(hex({import.data().initial_lock_settings.begin(), 4}), "11 10 12 10");
    EXPECT_EQ(import.data().track_4op_flags, 0b1001);
    EXPECT_EQ(import.order(2), "05 80");
    EXPECT_EQ(import.instrument(1), "FF FF FF FF FF FF FF FF 07 07 0F 00 00 00");
    EXPECT_EQ(import.name(1) + import.data().song_name.str() + import.data().composer.str(), "LEAD.FINtuneme");

    const Import type_1("fmk", File().text(0, "FMK!").put(60, {0xF4, 1}).put(74, {2}).put(102, {3, 0xFF, 0, 0}));
    EXPECT_EQ(type_1.setup(), "50/1, 18, 83, 10");
    EXPECT_EQ(type_1.order(2), "03 80");
}

TEST(Fmk, ConvertsCommands) {
    // Some parameters are adjusted: I03 doubles to 06 and I80 stops at FF, while a zero half
    // becomes 1 in H02, H40 and R02.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"A03", "F03"}, {"B05", "B05"}, {"C15", "#75"}, {"C27", "#83"}, {"C35", "Z65"}, {"C65", "Z95"}, {"C7A", "J2F"},
        {"C8F", "ZA7"}, {"D04", "&D4"}, {"DF4", "K04"}, {"D40", "&C4"}, {"D4F", "K40"}, {"EE2", "2E2"}, {"EF3", "803"},
        {"F01", "101"}, {"FF3", "703"}, {"G20", "320"}, {"H02", "412"}, {"H40", "441"}, {"I03", "L06"}, {"I80", "LFF"},
        {"J47", "047"}, {"M15", "#15"}, {"M45", "Z35"}, {"M72", "JF2"}, {"P32", "D20"}, {"R02", "M12"}, {"S01", "ZB1"},
        {"S02", "ZB0"}, {"S03", "ZB2"}, {"S04", "..."}, {"T41", "901"}, {"U3F", "I3F"},
    };
    // Without a note the line starts with ".. .. ", so the first command is at 6.
    for (const auto& [theirs, ours] : cases) EXPECT_EQ(convert({command(theirs)})[0].substr(6, 3), ours) << theirs;
}

TEST(Fmk, WritesOutRememberedParameters) {
    // A parameter of 00 repeats the last one of its command, except that I00 takes the 42 from H.
    EXPECT_THAT(convert({command("D30"), command("D00"), command("D02"), command("D00"), command("H42"), command("H00"),
                         command("I00"), command("J37"), command("J00")}),
                ElementsAre(".. .. &C3 ...", ".. .. &C3 ...", ".. .. &D2 ...", ".. .. &D2 ...", ".. .. 442 ...",
                            ".. .. 442 ...", ".. .. L42 ZFB", ".. .. 037 ...", ".. .. 037 ..."));
}

TEST(Fmk, ResetsAForcedVolumeAtTheNextInstrument) {
    constexpr std::uint8_t kT = 'T' - '@';
    // The note 0x41 is 4 * 12 + 1 = 49, and 0xCC, beyond the range, becomes 97. Volumes count down
    // from 3F, so 3 gives 3C and 70 stops at 00. In the last event the note, the instrument and
    // the volume are all out of range and leave nothing.
    EXPECT_THAT(convert({{0x21, 0x41, 1},
                         {0x21, 0xFE, 1},
                         {0xC1, 3, kT, 5},
                         {0xA1, 0xCC, 1, kT, 5},
                         {0x41, 70},
                         {0x21, 0x40, 2},
                         {0x61, 0xFF, 100, 0xFF}}),
                ElementsAre("49 01 ... ZF1", "off 01 ... ...", ".. .. =3C 905", "97 01 ZF1 905", ".. .. ... =00",
                            ".. 02 ... ...", ".. .. ... ..."));
}

TEST(Fmk, SelectsItsSpeedTableAndCompletesFourOperatorVoices) {
    const Import import("fmk", fmk({0xC1, 0, 1, 3, 0x82, 1, 4, 0, 0x22, 0x41, 7, 0x24, 0x41, 7}).put(82, {6, 6}));
    EXPECT_EQ(import.event(0, 0, 1), ".. .. F03 =3F");
    EXPECT_EQ(import.event(0, 0, 2), ".. .. F04 `FA");
    // Channels 1 and 2 are both of kind 6 and form one voice, so a note on channel 2 gives channel
    // 1 the instrument as well. Channels 3 and 4 are not, and channel 3 stays empty.
    EXPECT_EQ(import.event(0, 1, 1), ".. 07 ... ...");
    EXPECT_EQ(import.event(0, 1, 3), ".. .. ... ...");
}

TEST(Fmk, TakesAtMost24LinesOfDescription) {
    // The file claims 200 lines but ends after 24 lines of 20 bytes, which is enough for it to
    // load.
    File file = fmk().word(kDescriptionOffsetAt, 0x300).put(0x300, {200}).text(0x301, " one").cut(0x301 + 24 * 20);
    const Import import("fmk", file.text(0x301 + 20, "two"));
    ASSERT_TRUE(import.description);
    EXPECT_EQ(import.description->lines.size(), 24U);
    EXPECT_EQ(import.description->lines[0] + import.description->lines[1], " onetwo");
    expect_refused("fmk", file.cut(0x320), LoadError::corrupted);
}

TEST(Fmk, HandlesDamage) {
    expect_refused("fmk", fmk().put(61, {3}), LoadError::unknown_type);
    expect_refused("fmk", fmk().cut(104), LoadError::corrupted);
    // An instrument takes 50 bytes, so this one lacks its last. By then the header has been
    // accepted, and the song is lost rather than left untouched.
    EXPECT_EQ(Import("fmk", fmk().cut(kInstrumentAt + 49)).result.load_flag(), LoadFlag::song_lost);
    EXPECT_EQ(Import("fmk", fmk().cut(kPatternAt + 1)).result.load_flag(), LoadFlag::song_lost);
}

}  // namespace
}  // namespace importers::test
