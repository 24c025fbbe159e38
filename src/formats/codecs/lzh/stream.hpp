// The layout of an LZH stream, which its encoder and decoder share.
//
// A stream is a method byte, the unpacked size in 32 bits, and blocks of bits. A block gives its number of symbols and
// the code lengths of three alphabets, then the symbols:
//   C  literal bytes and match lengths;
//   P  distance classes: how many bits a distance has;
//   T  serves only to write the C code lengths briefly.
#pragma once

#include <cstdint>

namespace formats::lzh {

struct Mode {
    std::uint8_t method;
    int dictionary_size;
    int code_buffer_size;  // a block ends when its symbols, still uncoded, would fill this many bytes
};
inline constexpr Mode kNormalMode = {.method = 0, .dictionary_size = 0x2000, .code_buffer_size = 0x1000};
inline constexpr Mode kUltraMode = {.method = 1, .dictionary_size = 0x4000, .code_buffer_size = 0x8000};

inline constexpr int kShortestMatch = 2;
inline constexpr int kLongestMatch = 256;
inline constexpr int kLiteralCount = 256;
inline constexpr int kMatchSymbolBase = kLiteralCount - kShortestMatch;  // C symbol = this + length

inline constexpr int kBlockSizeBits = 16;
inline constexpr int kLongestCode = 16;

struct Alphabet {
    int size;
    int count_bits;            // of the number of lengths given, and of the only symbol when that number is 0
    int special_position = 0;  // after this many lengths, some unused symbols may be skipped; 0 for never
};
inline constexpr Alphabet kCSet = {.size = 511, .count_bits = 16};
inline constexpr Alphabet kPSet = {.size = 15, .count_bits = 14};
inline constexpr Alphabet kTSet = {.size = 19, .count_bits = 15, .special_position = 3};

// A length of the P or T set has three bits. From kLongLength on it goes on as a row of ones ended by a zero.
inline constexpr int kShortLengthBits = 3;
inline constexpr int kLongLength = 7;
inline constexpr int kSkipBits = 2;

// The first T symbols stand for runs of unused C symbols; the others for the lengths from 1 up.
struct ZeroRun {
    int shortest;
    int extra_bits;

    constexpr int longest() const { return shortest + (1 << extra_bits) - 1; }
};
inline constexpr ZeroRun kZeroRuns[] = {{1, 0}, {3, 4}, {20, 16}};
inline constexpr int kZeroRunCount = 3;
inline constexpr int kLengthSymbolBase = kZeroRunCount - 1;  // T symbol = this + length

}  // namespace formats::lzh
