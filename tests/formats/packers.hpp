// Plain encoders for every method that files are read in, so that tests and the fuzzer can make files of any version.
// They share nothing with the code under test.
#pragma once

#include <algorithm>
#include <bit>
#include <string_view>
#include <utility>
#include <vector>

#include "base/bytes.hpp"

namespace formats::test {

using base::Bytes;
using base::ByteView;

// Bits from the top of each byte down.
struct Bits {
    Bytes bytes;
    int count = 0;

    // The highest of the `width` bits goes first, and a new byte is begun when the count reaches a
    // multiple of 8. On an empty stream put(3, 5) leaves 0xA0.
    Bits& put(int width, unsigned value) {
        for (; width-- > 0; ++count) {
            if (count % 8 == 0) bytes.push_back(0);
            bytes.back() |= (value >> width & 1) << (7 - count % 8);
        }
        return *this;
    }
};

struct LzhStream : Bits {
    // Five bytes come before the first block: the method, then the unpacked size with its low byte
    // first.
    LzhStream(int method, unsigned size) {
        put(8, method);
        for (int shift = 0; shift < 32; shift += 8) put(8, size >> shift);
    }

    // A block that repeats one symbol, and one distance class.
    LzhStream& repeat(int times, int symbol, int distance_class = 0) {
        // A table whose count is 0 names a single code that takes no bits. The block is therefore
        // complete after its tables, however large `times` is, up to the 16 bits of the count.
        put(16, times).put(15, 0).put(15, 0).put(16, 0).put(16, symbol).put(14, 0).put(14, distance_class);
        return *this;
    }

    // A block in which every literal has 8 bits, and so is its own code.
    LzhStream& literals(ByteView content) {
        // The count has 16 bits, so content must stay below 65,536 bytes. The 8 + 2 gives all 256
        // symbols the length 8, as lengths are stored with 2 added.
        put(16, content.size()).put(15, 0).put(15, 8 + 2).put(16, 256).put(14, 0).put(14, 0);
        for (const int byte : content) put(8, byte);
        return *this;
    }
};

class AplibStream {
public:
    explicit AplibStream(std::uint8_t first) : bytes_{first} {}

    void literal(int byte) {
        tag("0");
        bytes_.push_back(byte);
    }

    void copy(int offset, int stored_length) {
        tag("10");
        // The high part of the offset is stored with 3 added, so an offset of 1 is sent as
        // gamma(3) and a low byte of 1.
        gamma(offset / 256 + 3);
        bytes_.push_back(offset % 256);
        gamma(stored_length);
    }

    Bytes finish() {
        // A short copy with offset 0 marks the end.
        tag("110");
        bytes_.push_back(0);
        return bytes_;
    }

private:
    void tag(std::string_view bits) {
        for (const char bit : bits) {
            // Tag bits share bytes that lie between the data bytes. A tag byte is reserved when
            // its first bit comes and filled in later, by index because bytes_ may move as it
            // grows.
            if (mask_ == 0) {
                tag_position_ = bytes_.size();
                bytes_.push_back(0);
                mask_ = 0x80;
            }
            if (bit == '1') bytes_[tag_position_] |= mask_;
            mask_ >>= 1;
        }
    }

    void gamma(unsigned value) {
        // The top bit is implied, and each lower bit is followed by a flag that says whether
        // another comes: 4 is sent as 01 00. Values below 2 would write nothing.
        for (int bit = std::bit_width(value) - 2; bit >= 0; --bit) {
            tag(value >> bit & 1 ? "1" : "0");
            tag(bit > 0 ? "1" : "0");
        }
    }

    Bytes bytes_;
    std::size_t tag_position_ = 0;
    int mask_ = 0;
};

class SixpackStream {
public:
    SixpackStream() {
        // The tree starts out shaped like a heap, with the leaves from kSymbols up. The root is 1
        // and its parent 0, which is where refresh stops.
        for (int n = 1; n < kNodes; ++n) up_[n] = n / 2, left_[n] = 2 * n, right_[n] = 2 * n + 1;
    }

    void symbol(int value) {
        const int leaf = value + kSymbols;
        // The path has to be written before the tree changes, because the decoder can only update
        // after it knows the symbol.
        put_path(leaf);
        ++frequency_[leaf];
        if (up_[leaf] == 1) return;
        refresh(leaf);
        for (int n = leaf; up_[n] != 1;) {
            const int u = up_[n];
            // The other child of the grandparent. A node that has become more frequent than it
            // trades places with it, and so gets a shorter code.
            const int s = left_[up_[u]] + right_[up_[u]] - u;
            if (frequency_[n] > frequency_[s]) {
                (left_[up_[u]] == s ? left_ : right_)[up_[u]] = n;
                (left_[u] == n ? left_ : right_)[u] = s;
                std::swap(up_[n], up_[s]);
                refresh(s);
            }
            n = u;
        }
    }

    void copy(int range, int length, int extra) {
        // Each range has 253 symbols, for lengths 3 to 255. Range 1 with length 5 is 257 + 253 + 2
        // = 512, followed by 6 extra bits, lowest first.
        symbol(257 + range * 253 + length - 3);
        for (int bit = 0; bit < 4 + 2 * range; ++bit) bits_.put(1, extra >> bit);
    }

    Bytes finish() {
        symbol(256);
        // Fills up to a whole 16-bit word, 12 more bits after 20 for example, so that the swap
        // below always finds a pair. The swap puts the low byte of each word first.
        bits_.put(-bits_.count & 15, 0);
        for (std::size_t i = 0; i < bits_.bytes.size(); i += 2) std::swap(bits_.bytes[i], bits_.bytes[i + 1]);
        return bits_.bytes;
    }

private:
    static constexpr int kSymbols = 1775;
    static constexpr int kNodes = 2 * kSymbols;

    void put_path(int n) {
        if (n == 1) return;
        // Going up before writing puts the bits in order from the root to the leaf.
        put_path(up_[n]);
        bits_.put(1, right_[up_[n]] == n);
    }

    void refresh(int n) {
        for (n = up_[n]; n > 0; n = up_[n]) frequency_[n] = frequency_[left_[n]] + frequency_[right_[n]];
        // Halving at exactly this total has to happen at the same symbol as in the decoder, or the
        // two trees part.
        if (frequency_[1] != 2000) return;
        for (int& frequency : frequency_) frequency /= 2;
    }

    std::vector<int> up_ = std::vector<int>(kNodes), left_ = up_, right_ = up_;
    std::vector<int> frequency_ = std::vector<int>(kNodes, 1);
    Bits bits_;
};

// Writes each code in the width that the decoder will expect.
inline Bytes lzw_stream(const std::vector<int>& codes) {
    Bytes bytes;
    int count = 0;
    unsigned next_free = 0x102;
    bool cleared = false;
    for (const int code : codes) {
        // The width follows the next free entry: 9 bits from 0x102 to 0x1FF, 10 from 0x200, and
        // never more than 14.
        const int width = std::min<int>(std::bit_width(next_free), 14);
        for (int bit = 0; bit < width; ++bit, ++count) {
            if (count % 8 == 0) bytes.push_back(0);
            bytes.back() |= (code >> bit & 1) << count % 8;
        }
        // The first code after a clear adds no entry, as there is none before it to extend.
        if (!cleared) ++next_free;
        cleared = code == 0x100;
        if (cleared) next_free = 0x102;
    }
    return bytes;
}

inline Bytes pack_sixpack(ByteView content) {
    SixpackStream out;
    for (const int byte : content) out.symbol(byte);
    return out.finish();
}

inline Bytes pack_lzw(ByteView content) {
    std::vector<int> codes;
    for (std::size_t i = 0; i < content.size(); ++i) {
        // Clearing every 200 bytes keeps next_free at 0x102 + 199 = 457 at most, so the codes stay
        // at 9 bits.
        if (i % 200 == 0) codes.push_back(0x100);
        codes.push_back(content[i]);
    }
    codes.push_back(0x101);
    return lzw_stream(codes);
}

inline Bytes pack_lzss(ByteView content) {
    Bytes out;
    for (std::size_t i = 0; i < content.size(); ++i) {
        // One flag byte for the next 8 items, with all bits set because they are all literals.
        if (i % 8 == 0) out.push_back(0xFF);
        out.push_back(content[i]);
    }
    return out;
}

inline Bytes pack_aplib(ByteView content) {
    constexpr int kShortestRun = 4;
    AplibStream out(content.front());
    for (auto next = content.begin() + 1; next != content.end();) {
        const int run = std::min<int>(content.end() - next, 0x1000);
        // A zero run is taken only if it fills the whole window, up to 0x1000 bytes or the end of
        // the content. The window includes the byte before, which is what offset 1 copies.
        if (run >= kShortestRun && base::block_is_zero({next - 1, next + run})) {
            // The decoder adds 2 to the length of so near a copy. kShortestRun follows from that,
            // since 4 - 2 is the least that gamma can write.
            out.copy(1, run - 2);
            next += run;
        } else {
            out.literal(*next++);
        }
    }
    return out.finish();
}

inline Bytes pack_lzh(ByteView content) {
    constexpr std::size_t kPiece = 0x4000;
    LzhStream out(0, content.size());
    for (base::ByteReader in(content); !in.at_end();) {
        const ByteView piece = in.take(kPiece);
        if (piece.size() == kPiece && base::block_is_zero(piece)) {
            // 256 zero literals and 63 copies of 256 bytes give the 16,384 of a piece.
            out.repeat(256, 0).repeat(kPiece / 256 - 1, 510);
        } else {
            out.literals(piece);
        }
    }
    return out.bytes;
}

// By the method of `version`, in a format whose later methods begin with the two given versions.
inline Bytes pack_for_version(ByteView content, int version, int first_aplib_version, int first_lzh_version) {
    // The packers below need this: pack_aplib takes the first byte without looking at the size.
    if (content.empty()) return {};
    // The latest method is asked for first, as its versions would pass the next test too.
    if (version >= first_lzh_version) return pack_lzh(content);
    if (version >= first_aplib_version) return pack_aplib(content);
    switch (version % 4) {
    case 1: return pack_sixpack(content);
    case 2: return pack_lzw(content);
    case 3: return pack_lzss(content);
    default: return {content.begin(), content.end()};
    }
}

}  // namespace formats::test
