#include "base/crc.hpp"

#include <array>

namespace base {
namespace {

template <class Crc>
using CrcTable = std::array<Crc, 256>;

template <class Crc>
constexpr CrcTable<Crc> make_crc_table(Crc reflected_polynomial) {
    CrcTable<Crc> table{};
    for (unsigned byte = 0; byte < table.size(); ++byte) {
        Crc value = byte;
        for (int bit = 0; bit < 8; ++bit) value = (value >> 1) ^ (value & 1 ? reflected_polynomial : 0);
        table[byte] = value;
    }
    return table;
}

constexpr auto crc16_table = make_crc_table<std::uint16_t>(0xA001);
constexpr auto crc32_table = make_crc_table<std::uint32_t>(0xEDB88320);

template <class Crc>
Crc update_crc(const CrcTable<Crc>& table, Crc crc, ByteView data) {
    for (const std::uint8_t byte : data) crc = (crc >> 8) ^ table[(crc ^ byte) & 0xFF];
    return crc;
}

// A song's record is checksummed while it plays, so the sound waits for this: it takes a slice of bytes at a step.
// Table n holds what a byte adds to the checksum when n more follow it in its slice.
constexpr std::size_t kSlice = 16;
constexpr auto crc32_slice_tables = [] {
    std::array<CrcTable<std::uint32_t>, kSlice> tables{crc32_table};
    for (std::size_t n = 1; n < kSlice; ++n) {
        for (std::size_t byte = 0; byte < crc32_table.size(); ++byte) {
            const std::uint32_t before = tables[n - 1][byte];
            tables[n][byte] = (before >> 8) ^ crc32_table[before & 0xFF];
        }
    }
    return tables;
}();

std::uint32_t update_by_slice(std::uint32_t crc, const std::uint8_t* slice) {
    std::uint32_t next = 0;
#pragma GCC unroll 16
    for (std::size_t i = 0; i < kSlice; ++i, crc >>= 8) {
        next ^= crc32_slice_tables[kSlice - 1 - i][(crc ^ slice[i]) & 0xFF];
    }
    return next;
}

}  // namespace

std::uint16_t update_crc16(std::uint16_t crc, ByteView data) { return update_crc(crc16_table, crc, data); }

std::uint32_t update_crc32(std::uint32_t crc, ByteView data) {
    for (; data.size() >= kSlice; data = data.subspan(kSlice)) crc = update_by_slice(crc, data.data());
    return update_crc(crc32_table, crc, data);
}

}  // namespace base
