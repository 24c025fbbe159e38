// The list of the 255 instruments, with a summary of the highlighted one.
#pragma once

#include <optional>
#include <string_view>

namespace editors {

// The full window, in which instruments are chosen, named, copied, loaded and saved.
void INSTRUMENT_CONTROL();

// Only asks for an instrument, beginning at `start`. Nothing after Esc.
std::optional<int> INSTRUMENT_CONTROL_alt(std::string_view title, int start);

}  // namespace editors
