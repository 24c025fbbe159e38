/*
 * Converts the registers of a voice from another format's order into `tFM_INST_DATA`, with one
 * table for each order and one loop for them all. Each import function passes its table to
 * `reorder`, which moves the bytes and then cuts them to the bits a voice may have. The HSC record
 * conversion adds the fine tune afterwards.
 */
#include "importers/register_orders.hpp"

#include "engine/effects.hpp"

namespace importers {
namespace {

struct RegisterOrder {
    std::array<std::uint8_t, kRegisterBytes> source;  // where the file has each register of `tFM_INST_DATA`
    int waveforms = 4;                                // as on the OPL2
};

constexpr RegisterOrder kStandardOrder{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
constexpr RegisterOrder kFinOrder{kStandardOrder.source, engine::kWaveformCount};
constexpr RegisterOrder kAmdOrder{{0, 5, 1, 6, 2, 7, 3, 8, 4, 9, 10}};
constexpr RegisterOrder kSatOrder{{1, 2, 9, 10, 3, 4, 5, 6, 7, 8, 0}};
// Each pair has the carrier first, and byte 8 holds feedback and connection, ahead of the
// waveforms.
constexpr RegisterOrder kHscOrder{{1, 0, 3, 2, 5, 4, 7, 6, 10, 9, 8}};

int byte_at(base::ByteView bytes, std::size_t index) { return index < bytes.size() ? bytes[index] : 0; }

engine::tZENKOVRA_INS reorder(base::ByteView registers, const RegisterOrder& order) {
    engine::tZENKOVRA_INS instrument{};
    engine::tFM_INST_DATA& voice = instrument.fm_data;
    const base::ByteSpan target = base::writable_bytes_of(voice);
    for (int i = 0; i < kRegisterBytes; ++i) target[i] = byte_at(registers, order.source[i]);

    // With four waveforms 6 wraps to 2; the FIN order, with eight, keeps 6.
    voice.mod_waveform %= order.waveforms;
    voice.car_waveform %= order.waveforms;
    voice.feedback_connection &= engine::fm::kFeedback.mask() | engine::fm::kConnection.mask();
    return instrument;
}

}  // namespace

engine::tZENKOVRA_INS import_standard_instrument(base::ByteView registers) {
    return reorder(registers, kStandardOrder);
}
engine::tZENKOVRA_INS import_fin_instrument(base::ByteView registers) { return reorder(registers, kFinOrder); }
engine::tZENKOVRA_INS import_amd_instrument(base::ByteView registers) { return reorder(registers, kAmdOrder); }
engine::tZENKOVRA_INS import_sat_instrument(base::ByteView registers) { return reorder(registers, kSatOrder); }
engine::tZENKOVRA_INS import_hsc_registers(base::ByteView registers) { return reorder(registers, kHscOrder); }

engine::tZENKOVRA_INS import_hsc_instrument(base::ByteView record) {
    engine::tZENKOVRA_INS instrument = import_hsc_registers(record);
    // A twelfth byte of 30h gives a fine tune of 3; a record of only eleven bytes gives 0.
    instrument.fine_tune = base::high_nibble(byte_at(record, kRegisterBytes));
    return instrument;
}

}  // namespace importers
