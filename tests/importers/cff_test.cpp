/*
 * Checks the CFF unpacker on hand-made code streams, and then the CFF importer on whole modules.
 * `stream` packs codes into bytes for `unpack`, and `packed` uses it again to wrap a module that
 * `plain` would store as it is. Modules start from `module`, get events through `set_event`, and
 * are wrapped last, since the offsets used to patch them count from the start of the unwrapped
 * module.
 */
#include "importers/fixture.hpp"
#include "importers/songs/cff_unpacker.hpp"

namespace importers::test {
namespace {

// Codes 0 to 3 are commands, 4 to 259 stand for the bytes 0 to 255, and the dictionary starts at
// 260.
constexpr int kEnd = 0, kReset = 1, kWiden = 2, kRepeat = 3, kFirstEntry = 260;
constexpr int literal(std::uint8_t byte) { return byte + 4; }

struct Code {
    int value;
    int width = 9;
};

Bytes stream(const std::vector<Code>& codes) {
    Bytes bytes;
    int position = 0;
    for (const Code& code : codes) {
        // Bits go out lowest first and codes are not aligned to bytes. 'A' is 69, so its nine bits
        // fill one byte with 0x45 and put a 0 in the lowest bit of the next.
        for (int bit = 0; bit < code.width; ++bit, ++position) {
            if (position % 8 == 0) bytes.push_back(0);
            bytes.back() |= (static_cast<unsigned>(code.value) >> bit & 1) << position % 8;
        }
    }
    return bytes;
}

std::string unpack(const Bytes& packed, std::size_t limit = 100) {
    const std::optional<Bytes> data = cff_unpack(packed, limit);
    return data ? std::string(base::as_text(*data)) : "damaged";
}

TEST(CffUnpacker, ExpandsEveryKindOfCode) {
    // The codes are 'A', 'B', 260 for "AB", and 262, which is used while it is being made and
    // gives "ABA". A repeat follows with the fields 1, 0 and 2: copy the last 1 + 1 bytes twice.
    // Then come 'C' and the end.
    EXPECT_EQ(unpack({0x45, 0x8C, 0x10, 0x34, 0x38, 0x20, 0xE4, 0x08, 0x00}), "ABABABABABAC");
    EXPECT_EQ(unpack(stream({{literal('A')}, {kFirstEntry}, {kFirstEntry + 1}, {kEnd}})), "AAAAAA");
    // A reset brings back 9-bit codes and an empty dictionary, so 260 now means "CD". The codes up
    // to it take 9 + 9 + 10 + 10 = 38 bits, and two more are skipped to reach a whole byte.
    EXPECT_EQ(unpack(stream({{literal('A')},
                             {kWiden},
                             {literal('B'), 10},
                             {kReset, 10},
                             {0, 2},
                             {literal('C')},
                             {literal('D')},
                             {kFirstEntry}})),
              "ABCDCD");
}

TEST(CffUnpacker, StaysWithinBounds) {
    // After one literal the next free entry is 260, so 261 cannot exist yet.
    EXPECT_EQ(unpack(stream({{literal('A')}, {kFirstEntry + 1}})), "damaged");
    // The first field asks for the last 1 + 1 bytes when only one has been written.
    EXPECT_EQ(unpack(stream({{literal('A')}, {kRepeat}, {1, 2}, {0, 2}, {1, 4}})), "damaged");
    std::vector<Code> widening;
    // Each code is written at the width that the one before it has set.
    for (int width = 9; width <= 32; ++width) widening.push_back({kWiden, width});
    EXPECT_EQ(unpack(stream(widening)), "damaged");
    // A count of 0 stands for 65,536.
    EXPECT_EQ(unpack(stream({{literal('A')}, {kRepeat}, {0, 2}, {0, 2}, {0, 4}}), 5), "AAAAA");
}

File module(const Bytes& order = {0, 0xFF}) {
    return File(1641).put(1504, {36}).text(1505, "CUD-FM-File - SEND A POSTCARD -").put(1576, order);
}

// Patterns and lines count from 0, tracks from 1. A pattern has 64 * 9 events of 3 bytes, 1728 in
// all, and setting an event near its end also grows the file to hold it.
File& set_event(File& module, int pattern, int line, int track, const Bytes& event) {
    return module.put(1641 + pattern * 1728 + (line * 9 + track - 1) * 3, event);
}

File plain(const File& module) { return File(32).text(0, "<CUD-FM-File>\x1A\xDE\xE0").append(module.bytes); }

File packed(const File& module) {
    std::vector<Code> codes;
    for (const std::uint8_t byte : module.bytes) codes.push_back({literal(byte)});
    // The packed data starts 16 bytes after the 32-byte header, and byte 19 marks it as packed. No
    // end code is added: the unpacker accepts a stream that just stops.
    return plain(File(16)).put(19, {1}).append(stream(codes));
}

TEST(Cff, ReadsPlainAndPackedModulesAlike) {
    File source = module({1, 37, 0}).put(0, kRegisters).put(11, {0xF0}).text(12, "lead");
    source.text(1536, base::PadStrRight(" me", 20)).text(1556, base::PadStrRight("tune", 20));
    set_event(source, 1, 63, 9, {12, 'A', 3});
    for (const File& file : {plain(source), packed(source)}) {
        const Import import("cff", file);
        EXPECT_EQ(module_format_code(import.result), 7);
        EXPECT_EQ(import.setup(), "51/6, 9, 02, 10");
        // Pattern 37 is replaced by 80, and the order after it is still read.
        EXPECT_EQ(import.order(3), "01 80 00");
        EXPECT_EQ(import.instrument(1), kFromHscOrder);
        EXPECT_EQ(import.name(1) + import.data().song_name.str() + import.data().composer.str(), "leadtuneme");
        EXPECT_EQ(import.event(1, 63, 9), "13 09 F03 ...");
    }
    // A stored 12 becomes 13 unless this option is turned off.
    EXPECT_EQ(Import("cff", plain(source), {.fix_c_note_bug = false}).event(1, 63, 9), "12 09 F03 ...");
}

TEST(Cff, RefusesDamagedFiles) {
    expect_refused("cff", plain(module()).put(15, {0}), LoadError::corrupted);
    expect_refused("cff", plain(module().cut(1640)), LoadError::corrupted);
    expect_refused("cff", plain(module().text(1505, "c")), LoadError::corrupted);
    // `cut` also lengthens a file, here to a size that is refused.
    expect_refused("cff", plain(module()).cut(1'536'001), LoadError::corrupted);
    expect_refused("cff", packed(module().text(1505, "c")), LoadError::decompression_failed);
}

TEST(Cff, ConvertsEvents) {
    // Instruments are stored from 0, so I 46 selects 2F, the highest, and I 47 is dropped. C and G
    // count down from full volume: 3F - 3 = 3C, and G 64 stops at 00. M has its two halves
    // swapped.
    expect_events(
        "cff", [](const Bytes& event) { return plain(module().append(event)); },
        {{{97}, "97 01 ... ..."},           {{0x6D}, "off .. ... ..."},        {{98}, ".. .. ... ..."},
         {{0, 'A', 0}, ".. .. ... ..."},    {{0, 'B', 3}, ".. .. J30 ..."},    {{0, 'C', 3}, ".. 01 93C ..."},
         {{0, 'D', 0x20}, ".. .. A20 ..."}, {{0, 'E', 4}, ".. .. 204 ..."},    {{0, 'F', 4}, ".. .. 104 ..."},
         {{0, 'G', 64}, ".. 01 I00 ..."},   {{0, 'H', 21}, ".. .. E35 ..."},   {{0, 'H', 22}, ".. .. E0A ..."},
         {{0, 'I', 46}, ".. 2F ZF1 ..."},   {{0, 'I', 47}, ".. .. ... ..."},   {{0, 'K', 127}, ".. .. B7F ..."},
         {{0, 'L', 9}, ".. .. D00 ..."},    {{0, 'M', 0x10}, ".. .. Z01 ..."}, {{0, 'M', 1}, ".. .. Z10 ..."},
         {{0, 'M', 0x11}, ".. .. Z11 ..."}, {{0, 'M', 2}, ".. .. Z00 ..."}});
}

TEST(Cff, FollowsInstrumentsAndArpeggiosThroughTheOrder) {
    File source = module({1, 0, 1, 2, 0xFF});
    set_event(source, 1, 0, 2, {10, 'J', 0});
    set_event(source, 1, 1, 2, {10, 'J', 0x37});
    set_event(source, 0, 0, 2, {0, 'I', 4});
    set_event(source, 0, 1, 2, {0, 'L', 0});
    set_event(source, 0, 2, 2, {0, 'I', 8});  // never played
    set_event(source, 2, 0, 2, {10, 'J', 0});

    const Import import("cff", plain(source));
    // Pattern 1 is played twice, the second time with instrument 5 and a remembered arpeggio, but
    // keeps what the first pass made of it.
    EXPECT_THAT(import.lines(1, 2, 2), ElementsAre("11 02 ... ...", "11 02 037 ..."));
    // Both values were carried over from earlier patterns: 5 from I 4 in pattern 0, and 37 from
    // pattern 1.
    EXPECT_EQ(import.event(2, 0, 2), "11 05 037 ...");

    const Import accurate("cff", plain(source), {.accurate_conv = true});
    EXPECT_THAT(accurate.lines(1, 2, 2), ElementsAre("11 02 ... ...", "11 .. 037 ..."));
    EXPECT_EQ(accurate.event(2, 0, 2), "11 .. 037 ...");
}

}  // namespace
}  // namespace importers::test
