// A name for some bits of a register or a stored byte.
#pragma once

namespace base {

struct BitField {
    int shift;
    int width;

    constexpr int max() const { return (1 << width) - 1; }
    constexpr int mask() const { return max() << shift; }
    constexpr int get(int word) const { return word >> shift & max(); }

    // The field's bits for a value, which is cut to the field's width.
    constexpr int bits(int value) const { return (value & max()) << shift; }

    template <class Word>
    constexpr void set(Word& word, int value) const {
        word = static_cast<Word>((word & ~mask()) | bits(value));
    }
};

inline constexpr BitField kLowNibble{0, 4};
inline constexpr BitField kHighNibble{4, 4};

constexpr int low_nibble(int byte) { return kLowNibble.get(byte); }
constexpr int high_nibble(int byte) { return kHighNibble.get(byte); }
constexpr int from_nibbles(int high, int low) { return kHighNibble.bits(high) | kLowNibble.bits(low); }

}  // namespace base
