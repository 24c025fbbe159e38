// Replaces one instrument by another in the patterns.
#pragma once

namespace tools {

// The window, which redraws the views when it is done.
void REMAP();

// Forgets the two instruments and the scope that were chosen last.
void reset_remap_choices();

}  // namespace tools
