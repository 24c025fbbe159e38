// Loads one of our own instrument files over the current instrument, and over the next one too if it holds a pair.
#pragma once

namespace browsers {

// Each reads `instrument_path`, reports its own errors, and sets `load_flag` on success.
void q9i_file_loader();
void q9f_file_loader();

}  // namespace browsers
