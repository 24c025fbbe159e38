// The page of the manual that F1 opens in the pattern editor.
#pragma once

#include <string_view>

namespace editors {

// In an effect column it is the page that explains the effect under the cursor.
std::string_view pattern_editor_help_topic();

}  // namespace editors
