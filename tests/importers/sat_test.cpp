/*
 * Checks the importers of SAT files, versions 1, 5 and 6, and SA2 files, versions 8 and 9, which
 * share the mark "SAdT" and differ in the version byte after it. SAT patterns hold five plain
 * bytes for each event, while SA2 patterns are put together from packed tracks through a table.
 * The last test goes through `import_any_song` to see which format it settles on.
 */
#include "importers/fixture.hpp"

namespace importers::test {
namespace {

File header(std::uint8_t version) { return File().text(0, "SAdT").append({version}); }

File sa2(std::uint8_t version) { return header(version).cut(2190).word(1094, 1); }

TEST(Sat, ReadsEachVersion) {
    // Order 64 is out of range and becomes 80. The list has 2 entries and restarts at 1, hence 81
    // after them. Tempo 300 is held to 255, and note 1 is raised by two octaves to 25; in version
    // 5 it is one octave.
    const Import first("sat", sat(1, {1}).put(16, kRegisters).put(842, {5, 64, 6}).put(1099, {2, 1}).word(1101, 300));
    EXPECT_EQ(first.setup(), "255/6, 9, 18, 0C");
    EXPECT_EQ(first.instrument(2), kFromSatOrder);
    EXPECT_EQ(first.order(4), "05 80 81 80");
    EXPECT_EQ(first.event(0, 0), "25 .. ... ...");

    const Import fifth("sat", sat(5, {1}).put(20, kRegisters));
    EXPECT_EQ(fifth.data().tempo, 50) << "in place of 0";
    EXPECT_EQ(fifth.instrument(2), kFromSatOrder);
    EXPECT_EQ(fifth.event(0, 0), "13 .. ... ...");
    EXPECT_EQ(Import("sat", sat(5, {90})).event(0, 0), "97 .. ... ...");
    // A pattern takes 64 * 9 * 5 = 2880 bytes. With one byte missing it is left empty, but the
    // song still loads.
    EXPECT_EQ(Import("sat", sat(6, {1}).cut(1612 + 2879)).event(0, 0), ".. .. ... ...");

    expect_refused("sat", sat(6).cut(1611), LoadError::corrupted);
    expect_refused("sat", sat(7), LoadError::unknown_version);
    expect_refused("sa2", sat(6), LoadError::unknown_version);
}

TEST(Sat, SplitsTheNames) {
    // 0x10 starts a name, so the "x" before the first one belongs to none, and two in a row make
    // an empty name. A control byte such as 0x01 ends the text early, and 22 characters are kept.
    const Import import("sat", sat(6).text(470, "x\x10one \x10\x10two\x01no\x10" + std::string(30, 'y')));
    EXPECT_THAT((std::vector{import.name(1), import.name(2), import.name(3), import.name(4), import.name(5)}),
                ElementsAre("one", "", "two", std::string(22, 'y'), ""));
}

TEST(Sat, ConvertsEvents) {
    // The bytes are note, instrument, effect and two parameter digits. Effect 15 is a speed up to
    // 31 and a tempo from there on: 2, 0 is 32, and 2/5 of it rounds to 13, E0D. Note 98 and
    // instrument 32 are out of range and dropped.
    expect_events("sat", [](const Bytes& event) { return sat(6, event); },
                  {{{1, 31, 0, 4, 7}, "1 1F 047 ..."},
                   {{98, 32, 4, 1, 2}, ".. .. 412 ..."},
                   {{0, 0, 8, 0, 0}, "off .. ... ..."},
                   {{1, 0, 8, 0, 0}, "1 .. ZF0 ..."},
                   {{0, 0, 5, 8, 0}, ".. .. 520 ..."},
                   {{0, 0, 6, 0, 1}, ".. .. 601 ..."},
                   {{0, 0, 10, 0, 15}, ".. .. A03 ..."},
                   {{0, 0, 10, 0, 0}, ".. .. A00 ..."},
                   {{0, 0, 11, 7, 15}, ".. .. B7F ..."},
                   {{0, 0, 11, 16, 0}, ".. .. ... ..."},
                   {{0, 0, 12, 5, 0}, ".. .. C3F ..."},
                   {{0, 0, 12, 16, 1}, ".. .. C01 ..."},
                   {{0, 0, 13, 4, 0}, ".. .. ... ..."},
                   {{0, 0, 15, 1, 15}, ".. .. F1F ..."},
                   {{0, 0, 15, 2, 0}, ".. .. E0D ..."},
                   {{0, 0, 15, 2, 16}, ".. .. ... ..."}});
}

TEST(Sa2, AssemblesPatternsFromTracks) {
    for (const std::uint8_t version : {8, 9}) {
        const int tracks = version == 8 ? 2188 : 2190;
        File file = sa2(version).word(1094, 0xFFFF).put(1096, {10, 2}).word(1098, 125);
        // Version 9 has two more bytes ahead of the tracks. Table entries count from 1 with 0 for
        // none, so 2 is the track 192 bytes in, and + 3 is its second line. 0x63 holds note 49 in
        // its upper seven bits; its lowest bit and the 2 of 0x23 make instrument 0x12, and 3, 4, 5
        // are the command.
        file.put(1612, {2, 0, 2, 255}).put(tracks + 192 + 3, {0x63, 0x23, 0x45});
        const Import import("sa2", file);
        EXPECT_EQ(import.setup(), "50/6, 9, 18, 0C");
        EXPECT_EQ(import.data().pattern_order[10], 0x82);
        EXPECT_EQ(import.event(0, 1, 1), "49 12 345 ...");
        EXPECT_EQ(import.event(0, 1, 2), ".. .. ... ...");
        EXPECT_EQ(import.event(0, 1, 3), "49 12 345 ...");
    }
}

TEST(AnySong, IsKnownByItsContentExceptForHsc) {
    const auto code = [](const File& file, std::string_view extension) {
        return module_format_code(import_any_song(file.bytes, extension, {}).result);
    };
    EXPECT_EQ(code(sat(6), "hsc"), 14);
    EXPECT_EQ(code(sa2(9), "sat"), 15);
    // The mark decides even for a damaged file: it is reported as such and not tried as HSC, which
    // has no mark and goes by its extension.
    EXPECT_EQ(code(sat(6).cut(1611), "hsc"), 0x7F);
    EXPECT_EQ(code(File(2000), "hsc"), 9);
    EXPECT_EQ(code(File(2000), "amd"), 0xFF);
}

}  // namespace
}  // namespace importers::test
