/*
 * Checks the LZH codec as a whole by round trips, its decoder on streams put together bit by bit,
 * and its code lengths and match finder on their own. A stream has a header of five bytes, the
 * method and the unpacked size, and then blocks that each bring their Huffman codes. Symbols below
 * 256 are literals and 256 to 510 are matches of 2 to 256 bytes. Seeded generators supply the
 * larger inputs, so every run sees the same data.
 */
#include "formats/codecs/lzh.hpp"

#include <gtest/gtest.h>

#include "formats/codecs/lzh/huffman.hpp"
#include "formats/codecs/lzh/match_finder.hpp"
#include "formats/fixtures.hpp"

namespace formats::test {
namespace {

// Tells a refused stream, nullopt, from one that unpacks to nothing, which gives empty bytes.
std::optional<Bytes> expand(ByteView stream, std::size_t room = 1000) {
    Bytes out(room);
    const UnpackedSize size = lzh_decompress(stream, out);
    if (!size) return std::nullopt;
    out.resize(*size);
    return out;
}

Bytes noise(std::size_t size, int values) {
    std::minstd_rand random(size);
    Bytes bytes(size);
    for (std::uint8_t& byte : bytes) byte = (random() >> 8) % values;
    return bytes;
}

// Pieces of what came before, of all lengths and distances, with a stray byte between them.
Bytes echoes(std::size_t size) {
    std::minstd_rand random(size);
    Bytes bytes = {0};
    while (bytes.size() < size) {
        // The shift comes after the remainder, so the limit is a power of two from 2 to 32,768,
        // cut to what exists. The first byte above keeps it from being zero.
        const std::size_t distance = 1 + random() % std::min<std::size_t>(bytes.size(), 2 << random() % 15);
        // Up to 511 bytes, more than one match can hold, and byte by byte so that a copy may
        // overlap itself.
        for (int n = random() % (2 << random() % 9); n > 0; --n) bytes.push_back(bytes[bytes.size() - distance]);
        bytes.push_back(random() % 5);
    }
    return bytes;
}

TEST(Lzh, BothModesRoundTrip) {
    std::vector<Bytes> inputs = {Bytes(100'000, 7), noise(40'000, 2), noise(70'000, 20), echoes(300'000)};
    for (const int size : {0, 1, 2, 255, 256, 257, 8192, 40'000}) inputs.push_back(noise(size, 256));
    for (const Bytes& input : inputs) {
        const Bytes normal = lzh_compress(input);
        const Bytes ultra = lzh_compress_ultra(input);
        EXPECT_EQ(normal[0], 0);
        EXPECT_EQ(ultra[0], 1);
        // The room is exactly the unpacked size, so one byte too many would fail.
        EXPECT_TRUE(expand(normal, input.size()) == input) << input.size();
        EXPECT_TRUE(expand(ultra, input.size()) == input) << input.size();
    }
}

TEST(Lzh, WritesAndReadsAStreamWorkedOutByHand) {
    LzhStream stream(0, 257);
    stream.put(16, 2);  // a literal and a match
    // T: one bit each for "long run" and "length 1"
    stream.put(15, 4).put(3, 0).put(3, 0).put(3, 1).put(2, 0).put(3, 1);
    // A long run is stored less 20: 77 stands for the 97 unused symbols before "a". The next run
    // passes 412 more and arrives at 510, the match of length 256.
    stream.put(16, 511).put(1, 0).put(16, 'a' - 20).put(1, 1);  // C: one bit for "a"
    stream.put(1, 0).put(16, 509 - 'a' - 20).put(1, 1);         // and one for length 256
    stream.put(14, 0).put(14, 0);                               // P: always distance 1
    stream.put(1, 0).put(1, 1);
    EXPECT_EQ(expand(stream.bytes), Bytes(257, 'a'));
    EXPECT_EQ(lzh_compress(Bytes(257, 'a')), stream.bytes);
}

TEST(Lzh, OnlyUltraModeReachesBeyondEightKilobytes) {
    for (const int method : {0, 1, 2}) {
        LzhStream stream(method, 16'386);
        // 1 + 16,383 literals and a match of 2 bytes give 16,386. Distance symbol 14 with 13 extra
        // bits set means 8192 + 8191 + 1 = 16,384, which leads from there back to the "x".
        stream.repeat(1, 'x').repeat(16'383, 0).repeat(1, 256, 14).put(13, 0x1FFF);
        const auto out = expand(stream.bytes, 20'000);
        ASSERT_EQ(out.has_value(), method != 0);
        if (out) {
            EXPECT_EQ(out->at(16'384), 'x');
        }
    }
}

TEST(Lzh, RefusesDamagedStreams) {
    const auto block = [] { return LzhStream(0, 2).put(16, 2); };
    EXPECT_EQ(expand(LzhStream(0, 0).bytes), Bytes());
    EXPECT_FALSE(expand(ByteView(LzhStream(0, 0).bytes).first(4))) << "a header cut short";
    EXPECT_FALSE(expand(LzhStream(0, 1001).repeat(1001, 0).bytes)) << "larger than the destination";
    EXPECT_FALSE(expand(LzhStream(0, 2).repeat(1, 256).bytes)) << "a match before the start";
    EXPECT_FALSE(expand(LzhStream(0, 2).repeat(2, 511).bytes)) << "no such symbol";
    EXPECT_FALSE(expand(LzhStream(0, 2).repeat(0, 0).bytes)) << "an empty block";
    // Each code of one bit takes half of the code space, so a third one has no room.
    EXPECT_FALSE(expand(block().put(15, 0).put(15, 3).put(16, 3).put(30, 0).bytes)) << "three codes of one bit";
    // The run covers 600 + 20 symbols where only 9 were announced.
    EXPECT_FALSE(expand(block().put(15, 0).put(15, 2).put(16, 9).put(16, 600).put(30, 0).bytes)) << "a run too long";
    EXPECT_FALSE(expand(block().put(15, 1).put(30, ~0u).put(30, 0).bytes)) << "a length above 16";
}

Bytes without_trailing_zeros(Bytes bytes) {
    while (!bytes.empty() && bytes.back() == 0) bytes.pop_back();
    return bytes;
}

TEST(Lzh, BytesMissingAtTheEndReadAsZeros) {
    const Bytes content = {'a', 'b', 0, 0, 0};
    EXPECT_EQ(expand(without_trailing_zeros(LzhStream(0, 5).literals(content).bytes)), content);
    EXPECT_EQ(expand(without_trailing_zeros(LzhStream(1, 300).repeat(300, 0).bytes)), Bytes(300, 0));

    // A stream cut anywhere reads on as if zeros followed.
    const Bytes good = lzh_compress(echoes(600));
    // Starts after the header, since a cut in there is an error and not read as zeros.
    for (std::size_t size = 5; size < good.size(); ++size) {
        Bytes padded(good.begin(), good.begin() + size);
        const auto cut = expand(padded);
        padded.resize(good.size() + 64);
        // Both may be refused; what counts is that they agree.
        EXPECT_EQ(cut, expand(padded)) << size;
    }
}

TEST(Lzh, CodesStayWithinSixteenBitsAndFillTheCodeSpace) {
    // Each frequency is the sum of the two before, which gives the most lopsided tree; 22 symbols
    // would need codes of up to 21 bits without a limit.
    std::vector<int> frequencies = {1, 1};
    while (frequencies.size() < 22) frequencies.push_back(frequencies.end()[-1] + frequencies.end()[-2]);
    const lzh::CodeLengths lengths = lzh::code_lengths_for(frequencies);
    EXPECT_TRUE(std::is_sorted(lengths.rbegin(), lengths.rend()));
    ASSERT_EQ(lengths.front(), 16);
    int space = 0;
    // A code of n bits takes 2^(16 - n) of the 65,536 places. A smaller sum would waste space, a
    // larger one could not be decoded.
    for (const int length : lengths) space += 1 << (16 - length);
    EXPECT_EQ(space, 1 << 16);
}

TEST(Lzh, TiesBetweenSymbolsAlwaysFallTheSameWay) {
    EXPECT_EQ(lzh::code_lengths_for(std::vector{1, 1, 1}), (lzh::CodeLengths{2, 1, 2}));
    // Four codes of 2 bits would cost the same 12 bits in total, so only a fixed rule for ties
    // keeps the packed bytes the same.
    EXPECT_EQ(lzh::code_lengths_for(std::vector{1, 1, 0, 2, 2}), (lzh::CodeLengths{3, 3, 0, 2, 1}));
}

TEST(Lzh, FindsTheLongestMatchInTheDictionary) {
    constexpr int kDictionary = 128;
    for (const Bytes& text : {noise(3000, 2), echoes(6000)}) {
        const int size = text.size();
        const auto length_at = [&](int position, int distance) {
            int n = 0;
            while (n < 256 && position + n < size && text[position + n] == text[position + n - distance]) ++n;
            return n;
        };
        lzh::MatchFinder finder(text, kDictionary);
        for (int position = 0; position < size; ++position) {
            // 1 stands for no match, as the shortest has 2 bytes.
            int longest = 1;
            for (int d = 1; d < kDictionary && d <= position; ++d) longest = std::max(longest, length_at(position, d));
            // Has to be called at every position, matched or not, because each call moves on by
            // one byte.
            const lzh::Match match = finder.next();
            ASSERT_EQ(match.length, longest) << position;
            if (longest == 1) continue;
            ASSERT_LT(match.distance, kDictionary) << position;
            // Several distances can reach the longest match, so the one found is measured again
            // and not compared with a fixed choice.
            ASSERT_EQ(length_at(position, match.distance), longest) << position;
        }
    }
}

}  // namespace
}  // namespace formats::test
