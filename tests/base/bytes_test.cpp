/*
 * Pins the byte-level helpers to fixed expected values, from checksums and little-endian reading
 * to rounding; each test builds its own data and shares no state with the others.
 */
#include "base/bytes.hpp"

#include <gtest/gtest.h>

#include "base/crc.hpp"
#include "base/rounding.hpp"

namespace base {
namespace {

TEST(Crc, MatchesTheStoredChecksumsAndChains) {
    EXPECT_EQ(update_crc32(kFileCrc32Start, text_bytes("abc")), 0xCADBBE3D);
    EXPECT_EQ(update_crc16(kFileCrc16Start, text_bytes("abc")), 0x5749);
    // The first result goes in as the start value of the second call, so a text can be summed in
    // parts.
    EXPECT_EQ(update_crc32(update_crc32(0, text_bytes("a")), text_bytes("bc")), 0xCA6598D0);
    EXPECT_EQ(update_crc32(kFileCrc32Start, text_bytes("Two whole slices, and a part of a third.")), 0x17078EC5);
}

TEST(ByteReader, ReadsWhatWasWrittenAndZerosBeyondTheEnd) {
    ByteWriter out;
    out.text("ID");
    out.u32(0x89ABCDEF);
    out.u8(0x12);
    EXPECT_EQ(out.data(), (Bytes{'I', 'D', 0xEF, 0xCD, 0xAB, 0x89, 0x12}));

    ByteReader in(out.data());
    // A failed match neither moves the reader nor clears ok(), so "ID" still matches afterwards.
    EXPECT_FALSE(in.match("IX"));
    EXPECT_TRUE(in.match("ID"));
    EXPECT_EQ(in.u32(), 0x89ABCDEF);
    EXPECT_TRUE(in.ok());
    // One byte is left: it becomes the low half, the high half reads as zero, and ok() turns
    // false.
    EXPECT_EQ(in.u16(), 0x0012);
    EXPECT_FALSE(in.ok());
    in.seek(1000);
    EXPECT_EQ(in.u8(), 0);
}

TEST(StoredFields, AStringIsCutAndAnOverlongLengthByteIsNotBelieved) {
    BoundedString<3> text;
    text = "abcd";
    EXPECT_EQ(as_text(bytes_of(text)), "\3abc");
    writable_bytes_of(text)[0] = 200;
    EXPECT_EQ(text.view(), "abc");
    EXPECT_EQ(LittleEndian<std::int16_t>(-300), -300);
}

TEST(Blocks, OneByteAnywhereMakesABlockNonZero) {
    EXPECT_TRUE(block_is_zero({}));
    EXPECT_TRUE(block_is_zero(Bytes(17)));
    // One position in each of the two eight-byte words of the 17 bytes, and then the odd last
    // byte.
    for (const int at : {0, 8, 16}) {
        Bytes block(17);
        block[at] = 1;
        EXPECT_FALSE(block_is_zero(block)) << at;
    }
    EXPECT_FALSE(block_is_zero(Bytes(17, 1)));
}

TEST(Rounding, TiesGoToTheEvenNumber) {
    EXPECT_EQ(round_half_even(0.5), 0);
    EXPECT_EQ(round_half_even(1.5), 2);
    EXPECT_EQ(round_half_even(2.5), 2);
    EXPECT_EQ(round_half_even(-2.6), -3);
}

}  // namespace
}  // namespace base
