/*
 * Checks the RAD importer on files put together in the order in which they are read: header,
 * optional description, instruments, order, pattern table, patterns. `add_pattern` must therefore
 * come after everything that precedes the table, since it takes the current end of the file as the
 * table's place. Offsets and lengths that lead nowhere are then patched in to see what is still
 * loaded.
 */
#include "importers/fixture.hpp"

namespace importers::test {
namespace {

File header(std::uint8_t flags) { return File().text(0, "RAD by REALiTY!!").append({0x10, flags}); }

// Adds the table of pattern offsets, and pattern 0.
File& add_pattern(File& file, const Bytes& pattern) {
    // The table has 32 words. The first points right behind it, and the others stay 0, which means
    // no pattern.
    const int table = static_cast<int>(file.bytes.size());
    return file.word(table, table + 64).cut(table + 64).append(pattern);
}

// The three zeros end the description, end the instruments and give an order of length 0.
File with_description(std::string_view text) { return add_pattern(header(0x80).text(18, text).append({0, 0, 0}), {}); }

TEST(Rad, ReadsInstrumentsOrderAndSparsePatterns) {
    File file = header(0x45).append({200}).append(kRegisters).append({0, 3, 1, 0, 0x81});
    add_pattern(file, {5, 0x09, 0x11, 0x10, 0x88, 0x11, 0x10, 0xBF, 0x80, 0x12, 0x20, 0x81, 0x80, 0x13, 0x30});
    const Import import("rad", file);
    EXPECT_EQ(import.setup(), "18/5, 9, 00, 00");
    EXPECT_EQ(import.instrument(200), kFromHscOrder);
    EXPECT_EQ(import.order(4), "01 00 81 80");
    EXPECT_EQ(import.event(0, 5, 9), "14 01 ... ...");
    EXPECT_EQ(import.event(0, 5, 10), ".. .. ... ...");
    EXPECT_EQ(import.event(0, 63), "15 02 ... ...");
    EXPECT_EQ(import.event(0, 1), ".. .. ... ...") << "follows the last line";
    EXPECT_FALSE(import.description);
}

TEST(Rad, ConvertsEvents) {
    // The result is returned by value, which copies the file before the temporary header is gone.
    const auto make_file = [](const Bytes& event) {
        return add_pattern(header(0).append({0, 0}), {0x80, 0x80}).append(event);
    };
    // The note 0x3C is 3 * 12 + 12 + 1 = 49. Volume slides above 50 go up by the rest: 0x46 is 70,
    // and 20 is split into F and 5. Bit 7 of the note adds 16 to the instrument, so 0xFC with 0x20
    // gives 12.
    expect_events("rad", make_file,
                  {{{0x3C, 0x1A, 0x46}, "49 01 AF0 A50"},
                   {{0xFC, 0x20}, "97 12 ... ..."},
                   {{0x0F, 0x11, 2}, "off 01 102 ..."},
                   {{0x00, 0x12, 2}, ".. .. 202 ..."},
                   {{0x0F, 0x13, 2}, ".. .. 302 ..."},
                   {{0x01, 0x15, 49}, "2 .. 50F 50F"},
                   {{0x01, 0x15, 50}, "2 01 ... ..."},
                   {{0, 0x0A, 15}, ".. .. A0F ..."},
                   {{0, 0x0A, 100}, ".. .. ... ..."},
                   {{0, 0x0C, 64}, ".. .. C3F ..."},
                   {{0, 0x0D, 99}, ".. .. D3F ..."},
                   {{0, 0x0F, 3}, ".. .. F03 ..."},
                   {{0x11, 0x11}, "14 01 100 ..."}});
}

TEST(Rad, LaysOutTheDescription) {
    // \x03 stands for three spaces and \x01 for a line break. The text is split because "b" would
    // be read as another hex digit.
    const Import import("rad", with_description("a\x03"
                                                "b \x01" +
                                                std::string(2000, 'c') + std::string(30, '\x01') + "d"));
    ASSERT_TRUE(import.description);
    const std::vector<std::string>& lines = import.description->lines;
    ASSERT_EQ(lines.size(), 22U);
    EXPECT_EQ(lines[0], "a   b");
    EXPECT_EQ(lines[1], std::string(80, 'c'));
    EXPECT_EQ(lines[21], "d");
    EXPECT_EQ(import.setup(), "50/2, 9, 00, 00");

    EXPECT_FALSE(Import("rad", with_description(" \x01\x05")).description);
}

TEST(Rad, DoesNotTrustLengthsAndOffsets) {
    File file = header(0).append({0, 200}).append(Bytes(200, 1));
    // The table starts at 18 + 2 + 200 = 220, so these are the entries of patterns 1 and 2. One
    // points into the header and the other past the end, and pattern 0 must survive both.
    add_pattern(file, {0x80, 0x80, 0x11, 0x10}).word(222, 1).word(224, 0xFFFF);
    const Import import("rad", file);
    EXPECT_EQ(import.setup(), "50/2, 9, 00, 00");
    EXPECT_EQ(import.event(0, 0), "14 01 ... ...");
    EXPECT_TRUE(base::is_data_empty(import.loaded().patterns[1]));

    expect_refused("rad", header(0x80).text(18, "no end"), LoadError::corrupted);
    expect_refused("rad", header(0).append({1, 2, 3}), LoadError::corrupted);
    expect_refused("rad", header(0).put(16, {0x21}), LoadError::unknown_version);
}

}  // namespace
}  // namespace importers::test
