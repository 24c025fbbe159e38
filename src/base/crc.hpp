// The checksums of the file formats and of the test whether a song has changed. Neither has a start value or a final
// inversion of its own, so one checksum can run on over several areas.
#pragma once

#include <cstdint>

#include "base/bytes.hpp"

namespace base {

// Where the checksums of files start. The fingerprints of a song start at 0.
inline constexpr std::uint16_t kFileCrc16Start = 0xFFFF;
inline constexpr std::uint32_t kFileCrc32Start = 0xFFFFFFFF;

std::uint16_t update_crc16(std::uint16_t crc, ByteView data);
std::uint32_t update_crc32(std::uint32_t crc, ByteView data);

}  // namespace base
