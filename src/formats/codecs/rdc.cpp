#include "base/bytes.hpp"
#include "formats/codecs/decoders.hpp"

namespace formats {
namespace {

enum Command { kShortRun, kLongRun, kLongCopy };  // the others are short copies, and their own length

void run_command(base::ByteReader& in, OutputWindow& out) {
    const int first = in.u8();
    const int command = first >> 4;
    const int low = first & 0x0F;
    if (command == kShortRun) return out.fill(in.u8(), low + 3);

    const int number = low + 16 * in.u8();
    switch (command) {
    case kLongRun: out.fill(in.u8(), number + 19); break;
    case kLongCopy: out.copy(number + 3, in.u8() + 16); break;
    default: out.copy(number + 3, command); break;
    }
}

}  // namespace

UnpackedSize rdc_decompress(base::ByteView source, base::ByteSpan dest) {
    base::ByteReader in(source);
    OutputWindow out(dest);
    while (in.ok() && !in.at_end()) {
        const int control = in.u16();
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
