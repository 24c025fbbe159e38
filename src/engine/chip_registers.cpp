/*
 * Passes register writes to the sound chip and remembers them. Ordinary writes, through opl3out or
 * opl_write_bank2, are dropped when the cache already holds the value, while detect_OPL3 bypasses
 * that comparison and judges the chip by its timer flags.
 */
#include "engine/chip_registers.hpp"

#include "base/trace.hpp"
#include "platform/chip_ports.hpp"
#include "platform/machine.hpp"

namespace engine {
namespace {

constexpr int kBank2 = 0x100;

// Reading the status port serves as the delay that the chip needs between writes.
constexpr int kFastStatusReads = 26;
constexpr int kSlowStatusReads = 6 + 36;  // after the index and after the value

constexpr int kTimer1Register = 2;
constexpr int kTimerControlRegister = 4;
constexpr int kShortestTimer = 0xFF;
constexpr int kMaskBothTimers = 0x60;
constexpr int kResetTimerFlags = 0x80;
constexpr int kRunOnlyTimer1 = 0x21;

constexpr int kTimerFlags = 0xE0;
constexpr int kTimer1RanOut = 0xC0;
constexpr int kOpl2Signature = 0x06;

void write_through(std::uint16_t reg, std::uint16_t value, int status_reads) {
    // The cache keeps the full register number and value, the chip gets them cut down: register
    // 2B0h is written as 1B0h but has a slot of its own.
    opl_reg_cache[reg] = value;
    platform::write_chip(reg < kBank2 ? reg : kBank2 + (reg & 0xFF), value & 0xFF, status_reads);
}

void write_if_changed(std::uint16_t reg, std::uint16_t value, int status_reads) {
    // An empty slot equals no value, so the first write to a register always goes out, even a 0.
    if (!register_holds(reg, value)) write_through(reg, value, status_reads);
}

// Past the cache, which may remember the test of another port.
void write_and_wait(int reg, int value) {
    write_through(reg, value, kSlowStatusReads);
    platform::WaitRetrace();
}

void reset_timers() {
    // Masked first, so that no timer can raise its flag again once the flags are reset.
    write_and_wait(kTimerControlRegister, kMaskBothTimers);
    write_and_wait(kTimerControlRegister, kResetTimerFlags);
}

}  // namespace

std::array<std::optional<std::uint16_t>, 0x10000> opl_reg_cache;
tOPL3OUT_proc opl3out = opl_write_fast;

void opl_write_fast(int reg, int value) { write_if_changed(reg, value, kFastStatusReads); }

void opl_write_slow(int reg, int value) { write_if_changed(reg, value, kSlowStatusReads); }

void opl_write_bank2(int index, int value) { opl_write_slow(kBank2 + (index & 0xFF), value & 0xFF); }

bool detect_OPL3() {
    base::trace("ZNKVOPL3:detect_OPL3");
    reset_timers();
    const int flags_at_rest = platform::read_chip_status() & kTimerFlags;

    // Starting from FFh the timer overflows at its first count, well within the retrace that is
    // waited for.
    write_and_wait(kTimer1Register, kShortestTimer);
    write_and_wait(kTimerControlRegister, kRunOnlyTimer1);
    const int flags_after_run = platform::read_chip_status() & kTimerFlags;
    // Both readings are needed: a port without a chip that reads as FFh already fails the first,
    // and one that reads as 0 fails the second.
    if (flags_at_rest != 0 || flags_after_run != kTimer1RanOut) return false;

    reset_timers();
    return (platform::read_chip_status() & kOpl2Signature) == 0;
}

}  // namespace engine
