/*
 * Checks the importers of HSC modules and of MTK files, which hold a similar module in packed
 * form. Offsets count from the start of the unpacked module, so MTK content is patched before
 * `mtk` packs it. The same stored note shows the difference between the two: 10 becomes 11 from
 * HSC and stays 10 from MTK.
 */
#include "importers/fixture.hpp"

namespace importers::test {
namespace {

TEST(Hsc, ReadsInstrumentsAndOrder) {
    File file = hsc().put(0, kRegisters).put(2, {0x41, 0x82}).put(11, {0xF0}).put(1536, {0, 0xB0, 0xB1}).cut(1586);
    const Import import("hsc", file);
    EXPECT_EQ(import.setup(), "18/2, 9, 02, 10");
    // The two scaling bits of a level change places, so 0x82 becomes 42 and 0x41 becomes 81. The
    // upper half of byte 11 is the fine tuning, 0F.
    EXPECT_EQ(import.instrument(1), "F1 F0 42 81 F5 F4 F7 F6 02 01 08 00 0F 00");
    EXPECT_EQ(import.order(3), "00 B0 80");
    EXPECT_EQ(import.data().pattern_order[50], 0x80);

    expect_refused("hsc", file.cut(1585), LoadError::corrupted);
    // `cut` has shortened `file` itself, so this reads the refused 1585 bytes again.
    EXPECT_TRUE(Import("hsc", file).result.stops_playback());
}

TEST(Hsc, ConvertsEvents) {
    // Volumes go down in steps of four: A1 gives 3F - 4 = 3B, and BF gives 3F - 60 = 03. Speeds
    // and slides gain one, but the slide in 2F stays at F.
    expect_events("hsc", [](const Bytes& event) { return hsc().put(1587, event); },
                  {{{96, 0x01}, "97 01 D00 ..."},
                   {{97, 0x02}, "97 01 ... ..."},
                   {{0x7F, 0x10}, "off .. &41 ..."},
                   {{98, 0x2F}, ".. .. &5F ..."},
                   {{0x80, 0x63}, "off 64 ZF1 ..."},
                   {{0, 0xA1}, ".. 01 I3B ..."},
                   {{0, 0xBF}, ".. 01 903 ..."},
                   {{0, 0xC0}, ".. 01 C3F ..."},
                   {{0, 0xFF}, ".. .. F10 ..."},
                   {{0, 0xD1}, ".. .. ... ..."}});
}

TEST(Hsc, GivesNotesTheInstrumentOfTheirChannel) {
    File file = hsc();
    int offset = 1587 + 2 * 2;
    for (const Bytes& event : {Bytes{0, 0xC0}, {10, 0}, {10, 0}, {0x80, 6}, {10, 0}}) {
        // Writes at the current offset and then moves one line on, which is 9 channels of 2 bytes.
        file.put(std::exchange(offset, offset + 18), event);
    }
    EXPECT_THAT(Import("hsc", file).lines(0, 5, 3),
                ElementsAre(".. 03 C3F ...", "11 03 ... ...", "11 03 ... ...", "off 07 ZF1 ...", "11 07 ... ..."));
    EXPECT_THAT(Import("hsc", file, {.accurate_conv = true}).lines(0, 5, 3),
                ElementsAre(".. 03 C3F ...", "11 03 ... ...", "11 .. ... ...", "off 07 ZF1 ...", "11 .. ... ..."));
}

TEST(Mtk, ReadsNamesAndLeavesNotesAsTheyAre) {
    // The last text is split because the digits would otherwise be read as part of the escape
    // \xFF.
    File content = File(6085 + 1152)
                       .text(0, "\x05tune ")
                       .text(34, "\x02me")
                       .text(68,
                             "\xFF"
                             "123456789lead");
    content.put(4420, kRegisters).put(4422, {0x80, 0x81}).put(5956, {0, 0xB1, 0xFF}).put(6085, {10, 0xF1});
    const Import import("mtk", mtk(content));
    EXPECT_EQ(module_format_code(import.result), 10);
    EXPECT_EQ(import.name(1) + import.data().song_name.str() + import.data().composer.str(), "leadtuneme");
    EXPECT_EQ(import.instrument(1), "F1 F0 2B 80 F5 F4 F7 F6 02 01 08 00 00 00");
    EXPECT_EQ(import.order(3), "00 B1 80");
    EXPECT_EQ(import.event(0, 0), "10 01 F02 ...");
}

TEST(Mtk, RefusesDamagedFiles) {
    const File content(6085);
    expect_refused("mtk", mtk(content).put(100, {1}), LoadError::crc_failed);
    // The checksum covers just the packed bytes, so a changed size passes it and is caught later.
    // 6084 is one byte short of a module without patterns.
    expect_refused("mtk", mtk(content).word(20, 6084), LoadError::corrupted);
    expect_refused("mtk", mtk(content).word(20, 0xFFFF), LoadError::corrupted);
    expect_refused("mtk", mtk(File(100)), LoadError::corrupted);
    expect_refused("mtk", mtk(content).text(0, "M"), LoadError::corrupted);
}

}  // namespace
}  // namespace importers::test
