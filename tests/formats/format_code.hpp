// The outcome of reading a song as one number, which is easy to compare.
#pragma once

#include "formats/load_result.hpp"

namespace formats {

// FFh not of this format, 7Fh unplayable, 0 incomplete, else the kind of module.
constexpr int module_format_code(const LoadResult& result) {
    if (result.ok()) return static_cast<int>(result.format);
    if (result.replaces_song()) return 0;
    return result.recognised() ? 0x7F : 0xFF;
}

}  // namespace formats
