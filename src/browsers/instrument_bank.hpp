// Takes instruments from one of our own banks.
#pragma once

namespace browsers {

struct BankLoading {
    bool browse = true;         // otherwise the whole bank is taken at once
    bool bank_allowed = false;  // Ctrl+Enter in the browser takes the whole bank
};

// Reads `instrument_path`, reports its own errors, and sets `load_flag` if anything was taken into the song.
void q9b_file_loader(BankLoading how);

}  // namespace browsers
