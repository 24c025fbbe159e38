// Loads an instrument file of another program over the current instrument.
#pragma once

namespace browsers {

// Each reads `instrument_path`, reports its own errors, and sets `load_flag` on success.
void cif_file_loader();
void fin_file_loader();
void ins_file_loader();
void sbi_file_loader();
void sgi_file_loader();

}  // namespace browsers
