#include "formats/codecs/decoders.hpp"

#include <gtest/gtest.h>

#include "formats/fixtures.hpp"

namespace formats::test {
namespace {

using namespace std::string_literals;
using Decoder = decltype(&rdc_decompress);

std::optional<std::string> expand(Decoder decode, const Bytes& stream, std::size_t room = 65'535) {
    Bytes out(room);
    const UnpackedSize size = decode(stream, out);
    if (!size) return std::nullopt;
    return std::string(out.begin(), out.begin() + *size);
}

std::string varied_text(int size) {
    std::minstd_rand random(size);
    std::string text;
    while (std::ssize(text) < size) text += static_cast<char>(random() % (1 + random() % 256));
    return text;
}

void append_copy(std::string& text, int distance, int length) { text += text.substr(text.size() - distance, length); }

struct Vector {
    Decoder decode;
    Bytes stream;
    std::string text;
    bool has_end_mark;
};

const Vector kVectors[] = {
    // "A" is 1100110000 in the balanced tree. As it rises, the end symbol moves from 1111101111 to 1001101111.
    {sixpack_decompress, {0x26, 0xCC, 0x00, 0xF0}, "A", true},
    // Clear, a, b, 102h, then 104h before it is defined, end.
    {lzw_decompress, {0x00, 0xC3, 0x88, 0x11, 0x48, 0x30, 0x20}, "abababa", true},
    // Two literals, a copy that overlaps itself, a copy from the unwritten ring, and half an item.
    {lzss_decompress, {0x03, 'a', 'b', 0xEE, 0xF1, 0x00, 0x10, 0xEE}, "ababab\0\0\0"s, false},
    // Literal, short copy, zero, single byte, copy from the last offset, long copy, end.
    {aplib_decompress, {'a', 0x6E, 'b', 0x05, 0x1C, 0xA0, 0xA3, 0x09, 0x00, 0x00}, "ababa\0a\0aabab"s, true},
    {aplib_decompress, {'a', 0xC0, 0x00}, "a", true},
    // Three literals, short copy, short run, long copy.
    {rdc_decompress, {0x00, 0x1C, 'a', 'b', 'c', 0x30, 0, 0x01, 'x', 0x24, 0, 0}, "abcabcxxxxabcxxxxabcxxxxab", false},
    {rdc_decompress, {0x00, 0x80, 0x1F, 0xFF, 'z'}, std::string(4114, 'z'), false},
};

TEST(Decoders, ExpandStreamsWorkedOutByHand) {
    for (const Vector& vector : kVectors) {
        SCOPED_TRACE(&vector - kVectors);
        EXPECT_EQ(expand(vector.decode, vector.stream, vector.text.size()), vector.text);
        EXPECT_FALSE(expand(vector.decode, vector.stream, vector.text.size() - 1));
        for (auto end = vector.stream.begin(); vector.has_end_mark && end != vector.stream.end(); ++end) {
            EXPECT_FALSE(expand(vector.decode, {vector.stream.begin(), end}));
        }
    }
}

TEST(Decoders, RefuseWhatRefersToNothing) {
    SixpackStream early_copy;
    early_copy.copy(0, 3, 0);
    EXPECT_FALSE(expand(sixpack_decompress, early_copy.finish()));
    EXPECT_FALSE(expand(lzw_decompress, lzw_stream({0x100, 'a', 0x103, 0x101})));
    EXPECT_FALSE(expand(lzw_decompress, lzw_stream({0x100, 0x102, 0x101})));
    EXPECT_FALSE(expand(aplib_decompress, {'a', 0xD8, 0x04, 0x00})) << "two bytes back";
    EXPECT_FALSE(expand(aplib_decompress, {'a', 0x83, 0x00, 0x00})) << "no last offset yet";
    EXPECT_FALSE(expand(rdc_decompress, {0x00, 0x40, 'a', 0x30, 0x00}));
    EXPECT_FALSE(expand(rdc_decompress, {0x00, 0x80, 0x1F, 0xFF})) << "ends within a command";
}

TEST(Decoders, SixpackStaysInStepThroughHalvingAndCopiesFromEveryRange) {
    std::string text = varied_text(22'000);
    SixpackStream stream;
    for (const char c : text) stream.symbol(c);
    int range = 0;
    for (const int base : {0, 16, 80, 336, 1360, 5456}) {
        const int length = range == 0 ? 3 : 51 * range;
        stream.copy(range++, length, 11);
        append_copy(text, base + 11 + length, length);
    }
    // Once around the history of 21,644 bytes, and 205 further.
    stream.copy(5, 10, 0x3FFF);
    append_copy(text, 205, 10);
    EXPECT_TRUE(expand(sixpack_decompress, stream.finish()) == text);
}

TEST(Decoders, LzwWidensToFourteenBitsStopsGrowingAndStartsOver) {
    std::string text = varied_text(17'000);
    std::vector<int> codes = {0x100};
    codes.insert(codes.end(), text.begin(), text.end());
    codes.insert(codes.end(), {0x3FFF, 0x100, 'q', 0x102, 0x101});
    text += text.substr(0x3FFF - 0x102, 2) + "qqq";
    EXPECT_TRUE(expand(lzw_decompress, lzw_stream(codes)) == text);

    // Without a clear code at the start, the first entry begins with a zero.
    EXPECT_EQ(expand(lzw_decompress, lzw_stream({'a', 0x102, 0x101})), "a\0a"s);
}

TEST(Decoders, AplibLengthensACopyByItsOffset) {
    std::string text = varied_text(32'000);
    AplibStream stream(text[0]);
    for (const char c : text.substr(1)) stream.literal(c);
    for (const auto& [offset, length] : {std::pair{127, 7}, {128, 5}, {1279, 5}, {1280, 6}, {31'999, 6}, {32'000, 7}}) {
        stream.copy(offset, 5);
        append_copy(text, offset, length);
    }
    EXPECT_TRUE(expand(aplib_decompress, stream.finish()) == text);
}

}  // namespace
}  // namespace formats::test
