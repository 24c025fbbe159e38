// The parts of a pattern's name: the musician's mark, "PAT_" with the number, a sign for whether it holds events, a
// separator and the description. The number stays with its pattern; the rest can travel.
#pragma once

#include <string>
#include <string_view>

namespace editors {

// All that follows the number.
std::string pattern_name_tail(int pattern);
void set_pattern_name_tail(int pattern, std::string_view tail);

// Sets the sign that the pattern list shows.
void set_list_mark(int pattern, char mark);

}  // namespace editors
