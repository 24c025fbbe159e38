// The orders in which other programs store the eleven registers of a voice, and the conversions from them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/bytes.hpp"
#include "engine/instrument.hpp"

namespace importers {

inline constexpr int kRegisterBytes = sizeof(engine::tFM_INST_DATA);

// Each gives a centred, melodic instrument. Registers that are missing at the end count as 0.

// Registers 20h, 40h, 60h, 80h and E0h, the modulator before the carrier, then C0h.
engine::tZENKOVRA_INS import_standard_instrument(base::ByteView registers);
// The same order, but with eight waveforms where all the others have four.
engine::tZENKOVRA_INS import_fin_instrument(base::ByteView registers);
engine::tZENKOVRA_INS import_amd_instrument(base::ByteView registers);
engine::tZENKOVRA_INS import_sat_instrument(base::ByteView registers);
// The order of HSC, which CFF, CIF and RAD share.
engine::tZENKOVRA_INS import_hsc_registers(base::ByteView registers);

// An HSC instrument is its registers and a byte of fine tune.
inline constexpr int kHscInstrumentBytes = kRegisterBytes + 1;
engine::tZENKOVRA_INS import_hsc_instrument(base::ByteView record);

// The record of a FIN file, which FIB banks and FMK modules share.
struct FinRecord {
    std::array<char, 12> file_name;
    std::array<char, 27> name;
    std::array<std::uint8_t, kRegisterBytes> registers;
};
static_assert(sizeof(FinRecord) == 50);

// A name field with all its padding.
template <std::size_t N>
constexpr std::string_view text_of(const std::array<char, N>& field) {
    return {field.data(), N};
}

}  // namespace importers
