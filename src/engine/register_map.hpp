// The chip's registers by name.
#pragma once

#include "base/bit_field.hpp"
#include "engine/chip_registers.hpp"
#include "engine/track_layout.hpp"

namespace engine {

namespace reg {
// Bases, to which an operator's offset is added
inline constexpr int kFlagsMultiplier = 0x20;
inline constexpr int kLevel = 0x40;
inline constexpr int kAttackDecay = 0x60;
inline constexpr int kSustainRelease = 0x80;
inline constexpr int kWaveform = 0xE0;

// Bases, to which a channel's offset is added
inline constexpr int kFrequencyLow = 0xA0;
inline constexpr int kFrequencyHigh = 0xB0;
inline constexpr int kFeedbackConnection = 0xC0;

inline constexpr int kTest = 0x01;
inline constexpr int kWaveformsOn = 0x20;
inline constexpr int kKeyboardSplit = 0x08;
inline constexpr int kNoteSelect = 0x40;
inline constexpr int kDepthsRhythm = 0xBD;
inline constexpr base::BitField kTremoloDepth{7, 1}, kVibratoDepth{6, 1}, kRhythm{5, 1};

// In the second bank
inline constexpr int kFourOpPairs = 0x04;
inline constexpr int kOpl3Mode = 0x05;

// For both envelope registers: the sound ends as soon as the chip can end it.
inline constexpr int kFastestEnvelope = 0xFF;
}  // namespace reg

// Most of the replay's writes change nothing, and are spared the call.
inline void write_register(int base, int offset, int value) {
    if (offset != kNoRegister && !register_holds(base + offset, value)) opl3out(base + offset, value);
}

}  // namespace engine
