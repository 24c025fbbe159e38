// The codes of the dictionary coders, which are packed lowest bit first.
#pragma once

#include <cstdint>

#include "base/bytes.hpp"

namespace formats {

// Beyond the end it gives zeros and remembers that it did.
class LowBitReader {
public:
    explicit LowBitReader(base::ByteView source) : in_(source) {}

    bool ok() const { return in_.ok(); }

    // At most 32 bits.
    std::uint32_t read(int width) {
        for (; held_ < width; held_ += 8) bits_ |= std::uint64_t{in_.u8()} << held_;
        const std::uint64_t value = bits_ & ((std::uint64_t{1} << width) - 1);
        bits_ >>= width;
        held_ -= width;
        return static_cast<std::uint32_t>(value);
    }

    void skip_to_next_byte() { bits_ = held_ = 0; }

private:
    base::ByteReader in_;
    std::uint64_t bits_ = 0;
    int held_ = 0;
};

}  // namespace formats
