// The chip's frequency word, and the arithmetic of notes and slides on it.
#pragma once

#include <compare>
#include <cstdint>

#include "base/bit_field.hpp"

namespace engine {

// As registers A0h and B0h take it. Without the key-on bit, words compare as their pitches do.
class Frequency {
public:
    constexpr Frequency() = default;
    constexpr explicit Frequency(int word) : word_(static_cast<std::uint16_t>(word)) {}

    // An F-number that is too wide for its field carries into the block.
    static constexpr Frequency of(int block, int f_number) { return Frequency((block << kBlock.shift) + f_number); }

    constexpr int word() const { return word_; }
    constexpr int low_byte() const { return word_ & 0xFF; }
    constexpr int high_byte() const { return word_ >> 8; }
    constexpr int f_number() const { return kFNumber.get(word_); }
    constexpr int block() const { return kBlock.get(word_); }
    constexpr bool key_on() const { return kKeyOn.get(word_) != 0; }

    // Block and F-number alone.
    constexpr Frequency pitch() const { return Frequency(kPitch.get(word_)); }
    constexpr Frequency with_pitch(Frequency other) const { return with(kPitch, other.word_); }
    constexpr Frequency keyed_on() const { return with(kKeyOn, 1); }
    constexpr Frequency keyed_off() const { return with(kKeyOn, 0); }

    // Fine tuning: a plain sum, with no care for the octave.
    constexpr Frequency operator+(int steps) const { return Frequency(word_ + steps); }

    friend constexpr auto operator<=>(Frequency, Frequency) = default;

private:
    static constexpr base::BitField kFNumber{0, 10}, kBlock{10, 3}, kPitch{0, 13}, kKeyOn{13, 1};

    constexpr Frequency with(base::BitField field, int value) const {
        Frequency changed = *this;
        field.set(changed.word_, value);
        return changed;
    }

    std::uint16_t word_ = 0;
};

// The pitches of notes 1 and 97.
inline constexpr Frequency kLowestPitch = Frequency::of(0, 343);
inline constexpr Frequency kHighestPitch = Frequency::of(7, 686);

// By the note's number less one. Whatever lies outside 0 to 95 gives the highest pitch.
Frequency note_to_freq(int note_index);

// These move a pitch by F-number steps, into the next block where it leaves the octave.
Frequency calc_freq_slide_up(Frequency pitch, int amount);
Frequency calc_freq_slide_down(Frequency pitch, int amount);

}  // namespace engine
