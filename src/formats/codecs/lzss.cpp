/*
 * Unpacks flag bytes and the up to eight items after each, lowest bit first, sending every byte
 * both to the output and to a ring that copies address by absolute place.
 */
#include <array>

#include "base/bit_field.hpp"
#include "base/bytes.hpp"
#include "formats/codecs/decoders.hpp"

namespace formats {
namespace {

constexpr int kRingSize = 4096;
constexpr int kShortestCopy = 3;
constexpr int kLongestCopy = 18;

}  // namespace

UnpackedSize lzss_decompress(base::ByteView source, base::ByteSpan dest) {
    base::ByteReader in(source);
    OutputWindow out(dest);
    // Copies name a place in the ring, and may name one not yet written: it holds zeros.
    std::array<std::uint8_t, kRingSize> ring{};
    // The first byte lands at 4096 - 18 = 4078, and the positions in copies rely on that start.
    int write_position = kRingSize - kLongestCopy;
    const auto put = [&](std::uint8_t byte) {
        out.put(byte);
        ring[write_position] = byte;
        write_position = (write_position + 1) % kRingSize;
    };

    while (!in.at_end() && out.ok()) {
        const int flags = in.u8();
        for (int item = 0; item < 8; ++item) {
            const bool literal = (flags >> item) & 1;
            // Input that ends before a whole item is a normal end, with the size so far.
            if (in.remaining() < (literal ? 1u : 2u)) return out.result();
            if (literal) {
                put(in.u8());
                continue;
            }
            const int low = in.u8();
            const int high = in.u8();
            // Bytes 0x34 and 0x12 give position 0x134 and length 2 + 3 = 5.
            const int position = low + base::high_nibble(high) * 256;
            const int length = base::low_nibble(high) + kShortestCopy;
            for (int i = 0; i < length; ++i) put(ring[(position + i) % kRingSize]);
        }
    }
    return out.result();
}

}  // namespace formats
