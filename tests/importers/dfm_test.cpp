/*
 * Checks the DFM importer on files made of the `dfm` header and, where events matter, one pattern
 * from `block`. Damage is told apart by place: a header that is too short is refused and leaves
 * the song alone, while a bad pattern block loses it.
 */
#include "importers/fixture.hpp"

namespace importers::test {
namespace {

// A pattern with the events on the first lines of its first channel.
Bytes block(std::uint8_t pattern, std::vector<Bytes> events) {
    File block;
    block.append({pattern});
    events.resize(64, Bytes{0});
    // Each line holds one event for the first channel and an empty byte for the other eight, so an
    // empty block takes 1 + 64 * 9 = 577 bytes.
    for (const Bytes& event : events) block.append(event).append(Bytes(8));
    return block.bytes;
}

TEST(Dfm, ReadsTheHeader) {
    File file = dfm().text(6, "\x05 tune").put(39, {2}).text(40, "\x06 lead\x01").put(424, kRegisters);
    // A name has room for 11 characters after its length byte, so a length of 0xFF is cut to that
    // and "next" stays out.
    file.text(52, "\xFFoverlong...next").put(776, {3, 0x81, 4, 0x80, 5});
    const Import import("dfm", file);
    EXPECT_EQ(import.setup(), "135/3, 9, 1B, 10");
    EXPECT_EQ(import.data().song_name.view(), "tune");
    EXPECT_EQ(import.name(1), "lead");
    EXPECT_EQ(import.name(2), "overlong...");
    EXPECT_EQ(import.instrument(1), kFromStandardOrder);
    EXPECT_EQ(import.order(5), "03 82 04 80 80");
}

TEST(Dfm, NothingWrapsAround) {
    const Import import("dfm", dfm().put(39, {0xFF}).put(776, Bytes(128, 0xFF)));
    // The stored speed is raised by one, as 2 becomes 3 above; 0xFF must stay 255 and not turn
    // into 0.
    EXPECT_EQ(import.data().speed, 255);
    EXPECT_EQ(import.data().pattern_order[127], 0x80);
}

TEST(Dfm, ConvertsEvents) {
    // The upper half of a note byte is the octave: 0x7C is 7 * 12 + 12 = 96. Bit 7 announces a
    // second byte with the command in its top three bits, so 0x5F is command 2 with 31, doubled to
    // volume 3E.
    expect_events("dfm", [](const Bytes& event) { return dfm().append(block(0, {event})); },
                  {{{0x7C}, "96 .. ... ..."},
                   {{0x3F}, "off .. ... ..."},
                   {{0x81, 0x3F}, "1 20 ZF1 ..."},
                   {{0x80, 0x5F}, ".. .. C3E ..."},
                   {{0x80, 0x62}, ".. .. F03 ..."},
                   {{0x80, 0x83}, ".. .. 703 ..."},
                   {{0x80, 0xA4}, ".. .. 804 ..."},
                   {{0x80, 0xC4}, ".. .. ... ..."},
                   {{0x80, 0xE4}, ".. .. D00 ..."}});
}

TEST(Dfm, MovesALoneInstrumentToTheNotes) {
    const File file = dfm().append(block(0, {{0x80, 0x24}, {0x11}, {0x0F}}));
    EXPECT_THAT(Import("dfm", file).lines(0, 3), ElementsAre(".. .. ZF1 ...", "13 05 ... ...", "off .. ... ..."));
    EXPECT_THAT(Import("dfm", file, {.accurate_conv = true}).lines(0, 2),
                ElementsAre(".. 05 ZF1 ...", "13 .. ... ..."));
}

TEST(Dfm, ABrokenBlockLosesTheSong) {
    // The first block lacks its last byte, and the second has a pattern number out of range.
    for (const File& file : {dfm().append(block(0, {{0x11}})).cut(905 + 576), dfm().append(block(0x80, {}))}) {
        const Import import("dfm", file);
        EXPECT_EQ(import.result.error, LoadError::corrupted);
        EXPECT_EQ(import.result.load_flag(), LoadFlag::song_lost);
        EXPECT_TRUE(import.song);
    }
    expect_refused("dfm", dfm().cut(904), LoadError::corrupted);
}

}  // namespace
}  // namespace importers::test
