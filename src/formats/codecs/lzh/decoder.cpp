/*
 * Expands an LZH stream block by block. lzh_decompress reads the method and the unpacked size, and
 * Decoder then produces exactly that many bytes. Each block header rebuilds three code tables: T,
 * which serves only to read the lengths of C, then C for literals and match lengths, and P for
 * distances. Errors are not returned from the inner methods; they mark the bit reader as failed,
 * and run checks that mark after each symbol.
 */
#include <algorithm>
#include <array>

#include "base/bytes.hpp"
#include "formats/codecs/lzh.hpp"
#include "formats/codecs/lzh/huffman.hpp"
#include "formats/codecs/lzh/stream.hpp"

namespace formats::lzh {
namespace {

// Reads bits from the top down. Beyond the end of the input there are zeros: some writers leave off the last zero
// bytes of a stream.
class BitReader {
public:
    explicit BitReader(base::ByteReader in) : in_(in) {}

    bool ok() const { return ok_; }
    void fail() { ok_ = false; }

    // Bits are kept at the top of `bits_`, so a short supply is followed by zeros. `width` may be
    // 0 to 16: at most 15 bits are held when a byte is added, so its shift stays positive. The
    // result is shifted down in two steps because for width 0 a single shift by 32 would be
    // undefined.
    int peek(int width) {
        for (; count_ < width && !in_.at_end(); count_ += 8) bits_ |= std::uint32_t{in_.u8()} << (24 - count_);
        return static_cast<int>(bits_ >> 16 >> (16 - width));
    }

    // Takes bits that have been looked at. Where there were fewer, the input has ended.
    void skip(int width) {
        bits_ <<= width;
        // Past the end more bits may be taken than are held, and the count must not turn negative.
        count_ = std::max(count_ - width, 0);
    }

    int read(int width) {
        const int value = peek(width);
        skip(width);
        return value;
    }

private:
    base::ByteReader in_;
    std::uint32_t bits_ = 0;  // the next bit is the highest
    int count_ = 0;
    bool ok_ = true;
};

// Finds a short code by one look-up, and a longer one, which is rare, by a search.
class CodeTable {
public:
    explicit CodeTable(int lookup_bits) : lookup_bits_(lookup_bits), lookup_(1 << lookup_bits) {}

    // The entry has length 0, so each decode yields the symbol without using up any bits.
    void set_only_symbol(int symbol) { clear({.symbol = static_cast<std::int16_t>(symbol)}); }

    // False when the lengths cannot belong to a prefix code.
    bool set_lengths(const CodeLengths& lengths) {
        clear({});
        const std::vector<int> codes = canonical_codes(lengths);
        for (int symbol = 0; symbol < std::ssize(lengths); ++symbol) {
            const Entry entry = {static_cast<std::int16_t>(symbol), lengths[symbol]};
            if (entry.length == 0) continue;
            // A code that does not fit in its own length means that too many short codes were
            // given. The test also keeps the fill below within the table.
            if (codes[symbol] >> entry.length != 0) return false;
            if (const int spare_bits = lookup_bits_ - entry.length; spare_bits >= 0) {
                // Each window that begins with the code gets the entry. With 8 lookup bits, the
                // 3-bit code 101 fills the 32 places from 160 to 191.
                std::fill_n(lookup_.begin() + (codes[symbol] << spare_bits), 1 << spare_bits, entry);
            } else {
                long_codes_.push_back({codes[symbol], entry});
            }
        }
        return true;
    }

    int decode(BitReader& in) const {
        const int window = in.peek(kLongestCode);
        Entry entry = lookup_[window >> (kLongestCode - lookup_bits_)];
        // An empty place is either the start of a long code or belongs to no code at all; the
        // search tells which.
        if (entry.symbol == kNoSymbol) entry = find_long_code(window);
        if (entry.symbol == kNoSymbol) {
            in.fail();
            return 0;
        }
        in.skip(entry.length);
        return entry.symbol;
    }

private:
    static constexpr int kNoSymbol = -1;

    struct Entry {
        std::int16_t symbol = kNoSymbol;
        std::uint8_t length = 0;
    };
    struct LongCode {
        int code;
        Entry entry;
    };

    void clear(Entry everywhere) {
        std::fill(lookup_.begin(), lookup_.end(), everywhere);
        long_codes_.clear();
    }

    Entry find_long_code(int window) const {
        for (const LongCode& candidate : long_codes_) {
            if (window >> (kLongestCode - candidate.entry.length) == candidate.code) return candidate.entry;
        }
        return {};
    }

    int lookup_bits_;
    std::vector<Entry> lookup_;
    std::vector<LongCode> long_codes_;
};

constexpr int kCLookupBits = 12;
constexpr int kShortLookupBits = 8;  // of the two small alphabets

class Decoder {
public:
    Decoder(base::ByteReader in, const Mode& mode, base::ByteSpan dest) : in_(in), mode_(mode), out_(dest) {}

    UnpackedSize run(const CodecProgress& progress) {
        const std::size_t total = out_.room();
        while (out_.room() > 0) {
            // Chunks only pace the progress calls. A match may run past the end of a chunk, and
            // the next one is measured from where it stopped.
            const std::size_t chunk_end = std::min(total, out_.size() + mode_.dictionary_size);
            while (out_.size() < chunk_end) {
                lzh_decode_symbol();
                if (!in_.ok() || !out_.ok()) return std::nullopt;
            }
            if (progress) progress(out_.size(), total);
        }
        return total;
    }

private:
    void lzh_decode_symbol() {
        if (symbols_left_ == 0) read_block_header();
        // After a bad header this can drop to -1, which does no harm because run stops on the
        // failed reader before the next symbol.
        --symbols_left_;
        const int symbol = c_table_.decode(in_);
        if (symbol < kLiteralCount) return out_.put(static_cast<std::uint8_t>(symbol));

        const int distance = lzh_decode_distance();
        if (distance > mode_.dictionary_size) return in_.fail();
        // A match that reaches beyond the stated size is cut short there instead of being refused.
        out_.copy(distance, std::min<std::size_t>(symbol - kMatchSymbolBase, out_.room()));
    }

    // The P symbol is the bit width of the distance less one, whose top bit is implied. Symbol 0
    // gives 1, symbol 1 gives 2, and symbol 3 with the extra bits 01 gives 4 + 1 + 1 = 6.
    int lzh_decode_distance() {
        const int bits = p_table_.decode(in_);
        if (bits == 0) return 1;
        return (1 << (bits - 1)) + in_.read(bits - 1) + 1;
    }

    void read_block_header() {
        symbols_left_ = in_.read(kBlockSizeBits);
        // This also ends a stream that was cut off, since the zeros after its end read as an empty
        // block.
        if (symbols_left_ == 0) in_.fail();
        // T has to come first, because read_coded_lengths decodes the lengths of C with it.
        read_code(t_table_, kTSet, &Decoder::read_short_length);
        read_code(c_table_, kCSet, &Decoder::read_coded_lengths);
        read_code(p_table_, kPSet, &Decoder::read_short_length);
    }

    void read_code(CodeTable& table, const Alphabet& alphabet, void (Decoder::*read_more)(CodeLengths&)) {
        const int count = in_.read(alphabet.count_bits);
        // A count of 0 stands for an alphabet with one symbol in use, which is named next and
        // takes no bits in the block.
        if (count == 0) {
            const int symbol = in_.read(alphabet.count_bits);
            return symbol < alphabet.size ? table.set_only_symbol(symbol) : in_.fail();
        }
        CodeLengths lengths;
        while (std::ssize(lengths) < count && in_.ok()) {
            (this->*read_more)(lengths);
            // At this position a number of zero lengths is skipped. It is read even if the list is
            // already complete, just as the encoder writes it.
            if (std::ssize(lengths) == alphabet.special_position) lengths.resize(lengths.size() + in_.read(kSkipBits));
            if (std::ssize(lengths) > alphabet.size) in_.fail();
        }
        if (in_.ok() && !table.set_lengths(lengths)) in_.fail();
    }

    void read_short_length(CodeLengths& lengths) {
        int length = in_.read(kShortLengthBits);
        // Longer lengths go on with a one for each step and a closing zero. The limit stops a
        // damaged run of ones.
        if (length == kLongLength) {
            while (length <= kLongestCode && in_.read(1)) ++length;
        }
        if (length > kLongestCode) in_.fail();
        lengths.push_back(static_cast<std::uint8_t>(length));
    }

    void read_coded_lengths(CodeLengths& lengths) {
        const int symbol = t_table_.decode(in_);
        if (symbol >= kZeroRunCount) return lengths.push_back(static_cast<std::uint8_t>(symbol - kLengthSymbolBase));
        const ZeroRun run = kZeroRuns[symbol];
        // The added elements are zeros, meaning symbols without a code. A run may overshoot, which
        // read_code checks against the alphabet's size.
        lengths.resize(lengths.size() + run.shortest + in_.read(run.extra_bits));
    }

    BitReader in_;
    Mode mode_;
    OutputWindow out_;
    int symbols_left_ = 0;
    CodeTable c_table_{kCLookupBits};
    CodeTable p_table_{kShortLookupBits};
    CodeTable t_table_{kShortLookupBits};
};

}  // namespace
}  // namespace formats::lzh

namespace formats {

UnpackedSize lzh_decompress(base::ByteView source, base::ByteSpan dest, const CodecProgress& progress) {
    base::ByteReader in(source);
    // Any method byte other than the normal one is taken as ultra.
    const lzh::Mode& mode = in.u8() == lzh::kNormalMode.method ? lzh::kNormalMode : lzh::kUltraMode;
    const std::size_t size = in.u32();
    // The size is checked first because the output is then narrowed to it, and run fills that span
    // completely.
    if (!in.ok() || size > dest.size()) return std::nullopt;
    return lzh::Decoder(in, mode, dest.first(size)).run(progress);
}

}  // namespace formats
