// Lists a bank of another program and takes the chosen entry as the current instrument.
#pragma once

namespace browsers {

// Each reads `instrument_path`, reports its own errors, and sets `load_flag` if an entry was chosen.
void bnk_file_loader();
void fib_file_loader();
void ibk_file_loader();

}  // namespace browsers
