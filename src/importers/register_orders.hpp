// The orders in which other programs store the eleven registers of a voice, and the one conversion from all of them.
#pragma once

#include <array>
#include <cstdint>

#include "base/bytes.hpp"
#include "engine/instrument.hpp"

namespace importers {

inline constexpr int kRegisterBytes = sizeof(engine::tFM_INST_DATA);

struct RegisterOrder {
    /// Where the file has each register of `tFM_INST_DATA`.
    std::array<std::uint8_t, kRegisterBytes> source;
    int waveforms = 4;  // as on the OPL2
};

// Registers 20h, 40h, 60h, 80h and E0h, the modulator before the carrier, then C0h.
inline constexpr RegisterOrder kStandardOrder{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
inline constexpr RegisterOrder kAmdOrder{{0, 5, 1, 6, 2, 7, 3, 8, 4, 9, 10}};
inline constexpr RegisterOrder kHscOrder{{1, 0, 3, 2, 5, 4, 7, 6, 10, 9, 8}};
inline constexpr RegisterOrder kSatOrder{{1, 2, 9, 10, 3, 4, 5, 6, 7, 8, 0}};
inline constexpr RegisterOrder kFinOrder{kStandardOrder.source, 8};

/// A centred, melodic instrument. Registers that are missing at the end count as 0.
engine::tZENKOVRA_INS import_instrument(base::ByteView registers, const RegisterOrder& order);

/// An HSC instrument is its registers and a byte of fine tune.
inline constexpr int kHscInstrumentBytes = kRegisterBytes + 1;
engine::tZENKOVRA_INS import_hsc_instrument(base::ByteView record);

/// The record of a FIN file, which FIB banks and FMK modules share.
struct FinRecord {
    std::array<char, 12> file_name;
    std::array<char, 27> name;
    std::array<std::uint8_t, kRegisterBytes> registers;
};
static_assert(sizeof(FinRecord) == 50);

/// A name field with all its padding.
template <std::size_t N>
constexpr std::string_view text_of(const std::array<char, N>& field) {
    return {field.data(), N};
}

}  // namespace importers
