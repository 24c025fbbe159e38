// The texts that the lists of all banks have in common, our own and other programs'.
#pragma once

#include <string>
#include <string_view>

#include "engine/instrument.hpp"

namespace browsers {

// The five registers of the two operators, the carrier's first, and then C0h.
std::string register_titles();
std::string register_columns(const engine::tFM_INST_DATA& fm_data);

// A name from a file, without the characters that are symbols or markup here.
std::string shown_name(std::string_view name);

}  // namespace browsers
