// LZH, the compression of the current version of every format: a sliding dictionary whose literals and matches are
// written in blocks, each with Huffman codes of its own.
#pragma once

#include <cstddef>
#include <functional>

#include "base/bytes.hpp"
#include "formats/codecs/output_window.hpp"

namespace formats {

// Told, once for each dictionary's worth of data, how many of the unpacked bytes are done. May be empty.
using CodecProgress = std::function<void(std::size_t done, std::size_t total)>;

// With a dictionary of 8 KB.
base::Bytes lzh_compress(base::ByteView source, const CodecProgress& progress = {});

// With a dictionary of 16 KB and longer blocks.
base::Bytes lzh_compress_ultra(base::ByteView source, const CodecProgress& progress = {});

// Expands a stream of either mode. Refuses one that is damaged or holds more than `dest` can take. Bytes missing at
// the end read as zeros.
UnpackedSize lzh_decompress(base::ByteView source, base::ByteSpan dest, const CodecProgress& progress = {});

}  // namespace formats
