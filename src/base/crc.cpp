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

}  // namespace

std::uint16_t update_crc16(std::uint16_t crc, ByteView data) { return update_crc(crc16_table, crc, data); }
std::uint32_t update_crc32(std::uint32_t crc, ByteView data) { return update_crc(crc32_table, crc, data); }

}  // namespace base
