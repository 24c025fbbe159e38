// The only road to the sound chip. A cache drops the writes that would change nothing, which the replay relies on: it
// writes its frequencies and volumes on every tick.
//
// Registers 000h-0FFh are the first bank and 100h-1FFh the second. Of a value only the low byte reaches the chip.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

// The last value written to each register number. It has a slot for every 16-bit number, so that none that a song can
// produce is out of range.
extern std::array<std::optional<std::uint16_t>, 0x10000> opl_reg_cache;

inline bool register_holds(std::uint16_t reg, std::uint16_t value) { return opl_reg_cache[reg] == value; }

using tOPL3OUT_proc = void (*)(int reg, int value);

void opl_write_fast(int reg, int value);

// With the longer delays that some chips need.
void opl_write_slow(int reg, int value);

// The writer that the replay and the editors use: opl_write_fast, unless the start-up chooses the other.
extern tOPL3OUT_proc opl3out;

// Writes register 100h + `index`, with the long delays.
void opl_write_bank2(int index, int value);

// Whether a chip answers, and is an OPL3. It is told by its timer, so this takes a few retraces.
bool detect_OPL3();

}  // namespace engine
