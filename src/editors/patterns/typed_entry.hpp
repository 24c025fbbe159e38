// Typing into the pattern: note names, instrument numbers and effects, in a small input field or digit by digit.
#pragma once

#include "ui/keys.hpp"

namespace editors {

// Takes the key's character for the field under the cursor, and ignores one that means nothing there.
void type_into_pattern(ui::Key key);

}  // namespace editors
