// The list of the arpeggio/vibrato browser as text: a row for each slot, with the header values of its two tables.
#pragma once

#include <string>
#include <vector>

#include "engine/instrument.hpp"

namespace browsers {

std::vector<std::string> table_list_header();
std::string table_list_row(int slot, const engine::tMACRO_TABLE& tables);
// The rule that closes the columns.
std::string table_list_foot();

}  // namespace browsers
