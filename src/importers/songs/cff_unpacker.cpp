#include "importers/songs/cff_unpacker.hpp"

#include "formats/codecs/low_bit_reader.hpp"

namespace importers {
namespace {

enum Code : std::uint32_t { kEnd, kReset, kWiden, kRepeat, kFirstByte, kFirstEntry = kFirstByte + 256 };

constexpr int kInitialWidth = 9;
constexpr int kMaxWidth = 32;
constexpr std::size_t kLongestEntry = 239;

class Unpacker {
public:
    Unpacker(base::ByteView packed, std::size_t limit) : in_(packed), limit_(limit) {}

    std::optional<base::Bytes> run() {
        while (out_.size() < limit_) {
            const std::uint32_t code = in_.read(width_);
            if (code == kEnd) break;
            if (!obey(code)) return std::nullopt;
        }
        return std::move(out_);
    }

private:
    // Every entry is a string that was output and the byte after it, so the output is all the dictionary's text.
    struct Phrase {
        std::size_t start, length;
    };

    bool obey(std::uint32_t code) {
        switch (code) {
        case kReset: reset(); return true;
        case kWiden: return ++width_ <= kMaxWidth;
        case kRepeat: return repeat();
        default: return expand(code);
        }
    }

    void reset() {
        in_.skip_to_next_byte();
        width_ = kInitialWidth;
        dictionary_.clear();
        previous_.reset();
    }

    bool repeat() {
        const std::uint32_t period = in_.read(2) + 1;
        const std::uint32_t times = in_.read(4 << in_.read(2));
        if (period > out_.size()) return false;
        // The length is a 16-bit counter that is tested after each byte.
        const std::size_t length = static_cast<std::uint16_t>(period * times - 1) + 1;
        copy({out_.size() - period, length});
        previous_.reset();
        return true;
    }

    bool expand(std::uint32_t code) {
        if (previous_ && previous_->length < kLongestEntry) {
            dictionary_.push_back({previous_->start, previous_->length + 1});
        }
        const std::size_t start = out_.size();
        if (code < kFirstEntry) {
            out_.push_back(static_cast<std::uint8_t>(code - kFirstByte));
        } else if (code - kFirstEntry < dictionary_.size()) {
            copy(dictionary_[code - kFirstEntry]);
        } else {
            return false;
        }
        previous_ = Phrase{start, out_.size() - start};
        return true;
    }

    // Byte by byte, because a phrase may run into its own copy.
    void copy(Phrase phrase) {
        for (std::size_t i = 0; i < phrase.length && out_.size() < limit_; ++i) out_.push_back(out_[phrase.start + i]);
    }

    formats::LowBitReader in_;  // beyond the end it reads as the end code
    std::size_t limit_;
    int width_ = kInitialWidth;
    std::vector<Phrase> dictionary_;
    std::optional<Phrase> previous_;
    base::Bytes out_;
};

}  // namespace

std::optional<base::Bytes> cff_unpack(base::ByteView packed, std::size_t limit) {
    return Unpacker(packed, limit).run();
}

}  // namespace importers
