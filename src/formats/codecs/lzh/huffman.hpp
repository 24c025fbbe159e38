// Canonical Huffman codes: shorter codes come first, and codes of one length go by symbol, so the lengths say it all.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace formats::lzh {

// By symbol; 0 for one that does not occur.
using CodeLengths = std::vector<std::uint8_t>;

// The best lengths of at most 16 bits. They are all 0 when fewer than two symbols occur: a lone symbol needs no bits.
CodeLengths code_lengths_for(std::span<const int> frequencies);

// The code of each symbol. With impossible lengths, some code has more bits than its length.
std::vector<int> canonical_codes(const CodeLengths& lengths);

}  // namespace formats::lzh
