// Takes instruments and macro tables from a bank with macros, or browses those of the song itself.
#pragma once

namespace browsers {

struct MacroBankLoading {
    bool from_file = true;          // otherwise the song is its own bank
    bool arp_vib_mode = false;      // the shared tables, not the instruments
    bool browse = true;             // otherwise the whole bank is taken at once
    bool bank_allowed = false;      // Ctrl+Enter in a browser takes the whole bank
    bool instrument_bound = false;  // the browsers follow and change the current instrument
};

// Reads `instrument_path`, reports its own errors, and sets `load_flag` if anything was taken into the song.
void q9w_file_loader(MacroBankLoading how);

struct MacroBrowsing {
    bool instrument_part = true;  // begin with the instruments' macros, not with the shared tables
    bool instrument_bound = true;
};

// Browses the song's own macros.
void MACRO_BROWSER(MacroBrowsing how = {});

}  // namespace browsers
