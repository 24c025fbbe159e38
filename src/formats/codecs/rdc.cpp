/*
 * Unpacks 16-bit control words whose bits, from the top down, choose between a literal byte and a
 * command, which is a run or a copy of earlier output.
 */
#include "base/bit_field.hpp"
#include "base/bytes.hpp"
#include "formats/codecs/decoders.hpp"

namespace formats {
namespace {

enum Command { kShortRun, kLongRun, kLongCopy };  // the others are short copies, and their own length

// Every number is stored less the least that it can be.
constexpr int kShortestRun = 3;
// Short runs reach 15 + 3 = 18, so long ones begin just above.
constexpr int kShortestLongRun = 19;
// Commands 3 to 15 are themselves the length of a short copy, so long ones begin at 16.
constexpr int kShortestLongCopy = 16;
constexpr int kNearestCopy = 3;

void run_command(base::ByteReader& in, OutputWindow& out) {
    const int first = in.u8();
    const int command = base::high_nibble(first);
    const int low = base::low_nibble(first);
    if (command == kShortRun) return out.fill(in.u8(), low + kShortestRun);

    // Twelve bits, lowest nibble first: bytes 0x25 and 0x01 give 5 + 16 = 21, a long copy from 24
    // bytes back.
    const int number = low + 16 * in.u8();
    switch (command) {
    case kLongRun: out.fill(in.u8(), number + kShortestLongRun); break;
    case kLongCopy: out.copy(number + kNearestCopy, in.u8() + kShortestLongCopy); break;
    default: out.copy(number + kNearestCopy, command); break;
    }
}

}  // namespace

UnpackedSize rdc_decompress(base::ByteView source, base::ByteSpan dest) {
    base::ByteReader in(source);
    OutputWindow out(dest);
    while (in.ok() && !in.at_end()) {
        const int control = in.u16();
        // Input may end within a control word; the bits left over are then ignored.
        for (int mask = 0x8000; mask != 0 && in.ok() && !in.at_end(); mask >>= 1) {
            if (control & mask) {
                run_command(in, out);
            } else {
                out.put(in.u8());
            }
        }
    }
    return in.ok() ? out.result() : std::nullopt;
}

}  // namespace formats
