/*
 * Compresses data into the LZH stream that lzh_decompress reads. compress writes the method and
 * size, then walks the source with a MatchFinder and hands literals and matches to a BlockWriter.
 * That gathers items until its buffer is nearly full, because the codes are built from the
 * frequencies of the whole block and must precede its items. A Code holds the lengths and codes of
 * one alphabet and writes both its own description and its symbols. Any change to the order of
 * fields here needs the same change in the decoder.
 */
#include <algorithm>
#include <bit>
#include <utility>

#include "formats/codecs/lzh.hpp"
#include "formats/codecs/lzh/huffman.hpp"
#include "formats/codecs/lzh/match_finder.hpp"
#include "formats/codecs/lzh/stream.hpp"

namespace formats::lzh {
namespace {

// Writes bits from the top down.
class BitWriter {
public:
    // Appends the low `width` bits, at most 16, of `value`.
    void put(int width, unsigned value) {
        // Fewer than 8 bits wait between calls, so with 16 more at most 23 are in use. Older bits
        // drift upwards and are cut off when a byte is stored. The mask lets callers pass values
        // with unwanted high bits.
        bits_ = bits_ << width | (value & ((1u << width) - 1));
        for (count_ += width; count_ >= 8; count_ -= 8) {
            bytes_.push_back(static_cast<std::uint8_t>(bits_ >> (count_ - 8)));
        }
    }

    base::Bytes finish() {
        // Seven zeros push out a started byte and add nothing otherwise: 3 waiting bits become 10,
        // which gives one byte, while 0 become 7, which gives none.
        put(7, 0);
        return std::move(bytes_);
    }

private:
    base::Bytes bytes_;
    unsigned bits_ = 0;
    int count_ = 0;
};

// The code of one alphabet in one block.
class Code {
public:
    // The codes are derived from `lengths_`, so that member has to stay declared before `codes_`.
    Code(const Alphabet& alphabet, std::span<const int> frequencies)
        : alphabet_(alphabet),
          lengths_(code_lengths_for(frequencies)),
          codes_(canonical_codes(lengths_)),
          commonest_(static_cast<int>(std::max_element(frequencies.begin(), frequencies.end()) - frequencies.begin())) {
    }

    // Up to the last symbol that has a code.
    base::ByteView used_lengths() const {
        base::ByteView used = lengths_;
        while (!used.empty() && used.back() == 0) used = used.first(used.size() - 1);
        return used;
    }

    void write_symbol(BitWriter& out, int symbol) const { out.put(lengths_[symbol], codes_[symbol]); }

    void write_count(BitWriter& out) const {
        const auto count = static_cast<unsigned>(used_lengths().size());
        out.put(alphabet_.count_bits, count);
        // With no lengths to list, the decoder expects the one symbol in its place. In a block
        // without matches the distance frequencies are all zero, and this writes symbol 0.
        if (count == 0) out.put(alphabet_.count_bits, commonest_);
    }

    void write_short_length_list(BitWriter& out) const {
        write_count(out);
        const auto count = std::ssize(used_lengths());
        for (int symbol = 0; symbol < count;) {
            const int length = lengths_[symbol++];
            out.put(kShortLengthBits, std::min(length, kLongLength));
            // Writes a one for each step above kLongLength and then a zero: two steps above it
            // give 110.
            if (length >= kLongLength) out.put(length - kLongLength + 1, ~1u);
            if (symbol != alphabet_.special_position) continue;

            // The zero lengths after the special position are replaced by their number, as far as
            // kSkipBits can express it. The number is written even when the list ends here, since
            // the decoder reads it regardless.
            int skipped = 0;
            while (skipped < (1 << kSkipBits) - 1 && lengths_[symbol + skipped] == 0) ++skipped;
            out.put(kSkipBits, skipped);
            symbol += skipped;
        }
    }

private:
    Alphabet alphabet_;
    CodeLengths lengths_;
    std::vector<int> codes_;
    int commonest_;
};

// A T symbol, and for a run of zeros the number that follows it.
struct LengthToken {
    int symbol;
    int extra = 0;
};

std::vector<LengthToken> tokens_for(base::ByteView lengths) {
    std::vector<LengthToken> tokens;
    int zeros = 0;
    for (const int length : lengths) {
        if (length == 0) {
            ++zeros;
            continue;
        }
        // Zeros are written out only once a length follows. None are left over at the end, because
        // used_lengths stops at a symbol that has a code. A run of 19 becomes a single zero and a
        // run of 18.
        while (zeros > 0) {
            // Runs of 2 and of 19 have no symbol, and begin with a single zero.
            int symbol = kZeroRunCount - 1;
            while (symbol > 0 && (zeros < kZeroRuns[symbol].shortest || zeros > kZeroRuns[symbol].longest())) --symbol;
            const int run = std::min(zeros, kZeroRuns[symbol].longest());
            tokens.push_back({symbol, run - kZeroRuns[symbol].shortest});
            zeros -= run;
        }
        tokens.push_back({kLengthSymbolBase + length});
    }
    return tokens;
}

void write_t_and_c_lengths(BitWriter& out, const Code& c_code) {
    // The tokens are gathered before anything is written, because the T code needs their
    // frequencies and has to stand ahead of them in the stream.
    const std::vector<LengthToken> tokens = tokens_for(c_code.used_lengths());
    std::vector<int> frequencies(kTSet.size);
    for (const LengthToken& token : tokens) ++frequencies[token.symbol];
    const Code t_code(kTSet, frequencies);

    t_code.write_short_length_list(out);
    c_code.write_count(out);
    for (const LengthToken& token : tokens) {
        t_code.write_symbol(out, token.symbol);
        if (token.symbol < kZeroRunCount) out.put(kZeroRuns[token.symbol].extra_bits, token.extra);
    }
}

// Gathers literals and matches, and writes them block by block.
class BlockWriter {
public:
    BlockWriter(BitWriter& out, const Mode& mode) : out_(out), buffer_size_(mode.code_buffer_size) {}

    void add_literal(std::uint8_t byte) { add({byte}); }
    void add_match(Match match) { add({kMatchSymbolBase + match.length, static_cast<unsigned>(match.distance - 1)}); }

    // Frequencies come from a first pass over the items, and the second pass writes them with the
    // finished codes. The P code is described even if the block has no match.
    void write_block() {
        std::vector<int> c_frequencies(kCSet.size);
        std::vector<int> p_frequencies(kPSet.size);
        for (const Item& item : items_) {
            ++c_frequencies[item.symbol];
            if (item.is_match()) ++p_frequencies[item.distance_class()];
        }
        const Code c_code(kCSet, c_frequencies);
        const Code p_code(kPSet, p_frequencies);

        out_.put(kBlockSizeBits, static_cast<unsigned>(items_.size()));
        write_t_and_c_lengths(out_, c_code);
        p_code.write_short_length_list(out_);
        for (const Item& item : items_) {
            c_code.write_symbol(out_, item.symbol);
            if (!item.is_match()) continue;
            p_code.write_symbol(out_, item.distance_class());
            // The class already tells the top bit, so only the lower ones follow, and put masks
            // the top one away. Distance 6 has offset 5, or 101: class 3, then 01. Classes 0 and 1
            // need no more bits.
            if (item.distance_class() > 1) out_.put(item.distance_class() - 1, item.offset);
        }
        items_.clear();
        buffer_used_ = 0;
    }

private:
    // The size of a block is reckoned in groups of eight symbols: one byte for the group, one for a literal and three
    // for a match.
    static constexpr int kGroupSize = 8;
    static constexpr int kMatchBytes = 3;

    struct Item {
        int symbol;
        unsigned offset = 0;  // the distance less one

        bool is_match() const { return symbol >= kLiteralCount; }
        int distance_class() const { return static_cast<int>(std::bit_width(offset)); }
    };

    void add(Item item) {
        if (items_.size() % kGroupSize == 0) {
            // Room is checked once per group, for the worst case of eight matches, or 24 bytes.
            // Blocks therefore end only between groups, except the last. An item counts for at
            // least one byte, so the buffer size also limits the item count, which has to fit in
            // kBlockSizeBits.
            if (buffer_used_ >= buffer_size_ - kGroupSize * kMatchBytes) write_block();
            ++buffer_used_;
        }
        items_.push_back(item);
        buffer_used_ += item.is_match() ? kMatchBytes : 1;
    }

    BitWriter& out_;
    int buffer_size_;
    int buffer_used_ = 0;
    std::vector<Item> items_;
};

base::Bytes compress(base::ByteView source, const Mode& mode, const CodecProgress& progress) {
    const auto size = static_cast<unsigned>(source.size());
    BitWriter out;
    out.put(8, mode.method);
    // The size goes out lowest byte first.
    for (int shift = 0; shift < 32; shift += 8) out.put(8, size >> shift);

    BlockWriter blocks(out, mode);
    MatchFinder finder(source, mode.dictionary_size);
    // At the top of the inner loop `match` belongs to `position`, and the finder stands one byte
    // further on. It is thus asked once more than there are bytes, the last time for the end of
    // the source.
    Match match = finder.next();
    for (std::size_t position = 0; position < size;) {
        const std::size_t chunk_end = std::min<std::size_t>(size, position + mode.dictionary_size);
        while (position < chunk_end) {
            // A match gives way to a longer one that begins a byte later.
            const Match here = std::exchange(match, finder.next());
            if (here.length < kShortestMatch || match.length > here.length) {
                blocks.add_literal(source[position++]);
                continue;
            }
            blocks.add_match(here);
            // The finder has already moved one byte past the start of the match, so one call fewer
            // than its length brings it level again: four calls for a match of 5.
            for (int i = 1; i < here.length; ++i) match = finder.next();
            position += here.length;
        }
        if (progress) progress(position, size);
    }
    // Writes the items still gathered, and has to come before finish pads the last byte.
    blocks.write_block();
    return out.finish();
}

}  // namespace
}  // namespace formats::lzh

namespace formats {

base::Bytes lzh_compress(base::ByteView source, const CodecProgress& progress) {
    return lzh::compress(source, lzh::kNormalMode, progress);
}

// Only the mode differs from lzh_compress. Its method byte tells the decoder which limit on
// distances applies.
base::Bytes lzh_compress_ultra(base::ByteView source, const CodecProgress& progress) {
    return lzh::compress(source, lzh::kUltraMode, progress);
}

}  // namespace formats
