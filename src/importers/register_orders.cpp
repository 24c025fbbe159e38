#include "importers/register_orders.hpp"

namespace importers {
namespace {

int byte_at(base::ByteView bytes, std::size_t index) { return index < bytes.size() ? bytes[index] : 0; }

}  // namespace

engine::tZENKOVRA_INS import_instrument(base::ByteView registers, const RegisterOrder& order) {
    engine::tZENKOVRA_INS instrument{};
    engine::tFM_INST_DATA& voice = instrument.fm_data;
    const base::ByteSpan target = base::writable_bytes_of(voice);
    for (int i = 0; i < kRegisterBytes; ++i) target[i] = byte_at(registers, order.source[i]);

    voice.mod_waveform %= order.waveforms;
    voice.car_waveform %= order.waveforms;
    voice.feedback_connection &= engine::fm::kFeedback.mask() | engine::fm::kConnection.mask();
    return instrument;
}

engine::tZENKOVRA_INS import_hsc_instrument(base::ByteView record) {
    engine::tZENKOVRA_INS instrument = import_instrument(record, kHscOrder);
    instrument.fine_tune = base::high_nibble(byte_at(record, kRegisterBytes));
    return instrument;
}

}  // namespace importers
