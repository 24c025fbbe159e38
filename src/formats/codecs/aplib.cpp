#include "base/bytes.hpp"
#include "formats/codecs/decoders.hpp"

namespace formats {
namespace {

// No block of any format is that long, so a number that reaches it fails as a copy. The limit only keeps it from
// overflowing first.
constexpr int kGammaLimit = 1 << 22;

// The high part of a long copy's offset is stored raised, to make room for a mark.
constexpr int kSameOffset = 2;
constexpr int kLeastOffsetHigh = 3;

// Near copies and very far ones pay only from a greater length on, so their lengths are stored reduced.
int length_bonus(int offset) {
    constexpr int kNear = 128, kFar = 1280, kVeryFar = 32'000;
    if (offset < kNear || offset >= kVeryFar) return 2;
    return offset >= kFar ? 1 : 0;
}

class Depacker {
public:
    Depacker(base::ByteView source, base::ByteSpan dest) : in_(source), out_(dest) {}

    UnpackedSize run() {
        out_.put(in_.u8());
        while (in_.ok() && out_.ok() && !ended_) {
            if (!bit()) {
                out_.put(in_.u8());
            } else if (!bit()) {
                long_copy();
            } else if (!bit()) {
                short_copy();
            } else {
                single_byte();
            }
        }
        return in_.ok() ? out_.result() : std::nullopt;
    }

private:
    // Tag bytes lie between the data bytes, each at the place where its first bit is needed.
    int bit() {
        if (tag_bits_ == 0) {
            tag_ = in_.u8();
            tag_bits_ = 8;
        }
        return (tag_ >> --tag_bits_) & 1;
    }

    int gamma() {
        int value = 1;
        do value = value * 2 + bit();
        while (bit() && value < kGammaLimit);
        return value;
    }

    void long_copy() {
        const int high = gamma();
        if (high == kSameOffset) return out_.copy(last_offset_, gamma());
        last_offset_ = (high - kLeastOffsetHigh) * 256 + in_.u8();
        out_.copy(last_offset_, gamma() + length_bonus(last_offset_));
    }

    void short_copy() {
        const int byte = in_.u8();
        last_offset_ = byte / 2;
        ended_ = last_offset_ == 0;
        if (!ended_) out_.copy(last_offset_, 2 + byte % 2);
    }

    void single_byte() {
        int offset = 0;
        for (int i = 0; i < 4; ++i) offset = offset * 2 + bit();
        if (offset == 0) return out_.put(0);
        out_.copy(offset, 1);
    }

    base::ByteReader in_;
    OutputWindow out_;
    int tag_ = 0;
    int tag_bits_ = 0;
    int last_offset_ = 0;
    bool ended_ = false;
};

}  // namespace

UnpackedSize aplib_decompress(base::ByteView source, base::ByteSpan dest) { return Depacker(source, dest).run(); }

}  // namespace formats
