// The keys with which the pattern list marks, copies, clears and moves whole patterns.
#pragma once

#include "ui/keys.hpp"

namespace editors {

// Acts on the highlighted pattern. False for a key that changes nothing in the list.
bool handle_pattern_list_key(ui::Key key, int pattern);

}  // namespace editors
