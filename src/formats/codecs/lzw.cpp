/*
 * Unpacks codes that name strings in a dictionary, which grows as codes are read, while the code
 * width follows its size from 9 to 14 bits. A clear code empties the dictionary and must be
 * followed by a single byte. Success comes only from the end code: input that runs out, a code out
 * of range or an output overflow gives nothing.
 */
#include <vector>

#include "base/bytes.hpp"
#include "formats/codecs/decoders.hpp"
#include "formats/codecs/low_bit_reader.hpp"

namespace formats {
namespace {

constexpr int kClearCode = 0x100;
constexpr int kEndCode = 0x101;
constexpr int kFirstFreeCode = 0x102;
constexpr int kNarrowestCode = 9;
constexpr int kWidestCode = 14;

// Every string is an earlier one and one more byte. The first 256 are the single bytes.
class Dictionary {
public:
    // The clear and end codes get blank entries, so that the first string added is number 258.
    Dictionary() : entries_(kFirstFreeCode) {
        for (int code = 0; code < kClearCode; ++code) {
            const auto byte = static_cast<std::uint8_t>(code);
            entries_[code] = {.length = 1, .first = byte, .suffix = byte};
        }
    }

    int next_free_code() const { return static_cast<int>(entries_.size()); }
    int code_width() const { return code_width_; }
    std::uint8_t first_byte(int code) const { return entries_[code].first; }

    void clear() {
        entries_.resize(kFirstFreeCode);
        code_width_ = kNarrowestCode;
    }

    // A full dictionary stays as it is.
    void add(int prefix, std::uint8_t suffix) {
        if (next_free_code() == 1 << kWidestCode) return;
        entries_.push_back({prefix, entries_[prefix].length + 1, entries_[prefix].first, suffix});
        // Adding entry 511 already widens the codes to 10 bits, because the next code may be 512,
        // the entry that it completes itself.
        if (next_free_code() == 1 << code_width_ && code_width_ < kWidestCode) ++code_width_;
    }

    void write(int code, OutputWindow& out) const {
        // Entries lead from the last byte of a string to its first, so the target is filled
        // backwards. When it does not fit, the span is empty and the loop writes nothing.
        const base::ByteSpan target = out.append(entries_[code].length);
        for (auto byte = target.rbegin(); byte != target.rend(); ++byte) {
            *byte = entries_[code].suffix;
            code = entries_[code].prefix;
        }
    }

private:
    struct Entry {
        int prefix = 0;
        int length = 0;
        std::uint8_t first = 0;
        std::uint8_t suffix = 0;
    };

    std::vector<Entry> entries_;
    int code_width_ = kNarrowestCode;
};

}  // namespace

UnpackedSize lzw_decompress(base::ByteView source, base::ByteSpan dest) {
    LowBitReader in(source);
    OutputWindow out(dest);
    Dictionary dictionary;
    int previous = 0;
    while (out.ok()) {
        int code = in.read(dictionary.code_width());
        // A code equal to the number of entries passes: right after a clear and the byte a, code
        // 258 stands for aa, while 259 is refused.
        if (!in.ok() || code > dictionary.next_free_code()) break;
        if (code == kEndCode) return out.result();

        if (code == kClearCode) {
            dictionary.clear();
            // This code adds no entry, since the emptied dictionary has no previous string to
            // extend.
            code = in.read(dictionary.code_width());
            if (code >= kClearCode) break;
        } else {
            // The code may name the very entry that it completes, which then begins as the previous string does.
            dictionary.add(previous, dictionary.first_byte(code < dictionary.next_free_code() ? code : previous));
        }
        dictionary.write(code, out);
        previous = code;
    }
    return std::nullopt;
}

}  // namespace formats
