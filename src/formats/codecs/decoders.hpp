// The decoders of the compression methods that are read but no longer written.
//
// Each one expands `source` into `dest` and answers with the number of bytes written. It answers with nothing when the
// stream is damaged, is cut short or holds more than `dest` can take; `dest` may then have been partly overwritten.
#pragma once

#include "base/bytes.hpp"
#include "formats/codecs/output_window.hpp"

namespace formats {

// Adaptive Huffman codes over literals and copies.
UnpackedSize sixpack_decompress(base::ByteView source, base::ByteSpan dest);

// A dictionary coder with codes of 9 to 14 bits.
UnpackedSize lzw_decompress(base::ByteView source, base::ByteSpan dest);

// Literals and copies from a 4 KB ring. The stream has no end mark: it ends with its last whole item.
UnpackedSize lzss_decompress(base::ByteView source, base::ByteSpan dest);

// Literals and copies steered by tag bits, with gamma-coded numbers.
UnpackedSize aplib_decompress(base::ByteView source, base::ByteSpan dest);

// Runs and copies, as MTK modules use them.
UnpackedSize rdc_decompress(base::ByteView source, base::ByteSpan dest);

}  // namespace formats
