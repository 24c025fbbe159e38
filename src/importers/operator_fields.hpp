// Voices that a file spells out one parameter to a byte, as SGI instruments and BNK banks do.
#pragma once

#include <cstdint>

#include "engine/instrument.hpp"

namespace importers {

// The registers of a voice from two records with the fields named below, in whatever order their format has them.
// Waveforms, feedback and connection are kept apart from those fields and are left at 0.
template <class Operator>
engine::tFM_INST_DATA pack_operators(const Operator& modulator, const Operator& carrier) {
    using namespace engine::fm;
    const auto flags_mult = [](const Operator& op) -> std::uint8_t {
        return kTremolo.bits(op.tremolo) | kVibrato.bits(op.vibrato) | kSustaining.bits(op.sustaining) |
               kKeyScaleRate.bits(op.key_scale_rate) | kMultiplier.bits(op.multiplier);
    };
    const auto ksl_level = [](const Operator& op) -> std::uint8_t {
        return kKeyScaleLevel.bits(op.key_scale_level) | kLevel.bits(op.level);
    };
    const auto attack_decay = [](const Operator& op) -> std::uint8_t {
        return kAttack.bits(op.attack) | kDecay.bits(op.decay);
    };
    const auto sustain_release = [](const Operator& op) -> std::uint8_t {
        return kSustain.bits(op.sustain) | kRelease.bits(op.release);
    };
    return {flags_mult(modulator),   flags_mult(carrier),   ksl_level(modulator),       ksl_level(carrier),
            attack_decay(modulator), attack_decay(carrier), sustain_release(modulator), sustain_release(carrier)};
}

}  // namespace importers
