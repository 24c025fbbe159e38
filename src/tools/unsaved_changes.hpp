// The question before unsaved work is replaced or cleared. A song without unsaved changes goes without it.
#pragma once

#include <string_view>

namespace tools {

// Whether to go on and lose what the status box's disk stands for. `what` is the kind of data, such as "SONG". The
// safe answer, NOPE, is the default and Esc's.
bool may_lose_unsaved_changes(std::string_view what, std::string_view title);

}  // namespace tools
