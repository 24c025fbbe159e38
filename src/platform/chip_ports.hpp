// The sound card's ports. The card answers at every base address, so no call names one.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Writes a register (100h-1FFh are the second bank), and reads the status port `status_reads` times to let the chip
// settle. As on the card, a port access takes about a microsecond and the writes arrive in order, so a key-off
// followed at once by a key-on strikes the note again. The caller is never held up.
void write_chip(int reg, std::uint8_t value, int status_reads);

// FFh, like any port with nothing behind it, when there is no audio device.
std::uint8_t read_chip_status();

// Why no sound can be heard, as a sentence for standard error; empty when it can. The machine runs on either way.
std::string sound_failure();

}  // namespace platform
