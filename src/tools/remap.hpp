// Replaces one instrument by another in the patterns.
#pragma once

namespace tools {

/// The window, which redraws the views when it is done.
void REMAP();

}  // namespace tools
