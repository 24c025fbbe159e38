// Chance that falls the same way for a seed with every standard library, which the library's distributions do not.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <random>

#include "base/bytes.hpp"

namespace monkey {

class Dice {
public:
    explicit Dice(int seed) : random_(seed) {}

    int below(int limit) { return static_cast<int>(random_() % limit); }
    int between(int least, int most) { return least + below(most - least + 1); }
    bool one_in(int count) { return below(count) == 0; }
    std::uint8_t byte() { return static_cast<std::uint8_t>(random_()); }

    const auto& pick(const auto& choices) { return choices[below(std::size(choices))]; }
    int pick(std::initializer_list<int> choices) { return std::data(choices)[below(choices.size())]; }

    void scramble(base::ByteSpan bytes) {
        for (std::uint8_t& each : bytes) each = byte();
    }

    base::Bytes noise(int size) {
        base::Bytes bytes(size);
        scramble(bytes);
        return bytes;
    }

private:
    std::mt19937 random_;
};

}  // namespace monkey
