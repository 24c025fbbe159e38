// Finds and replaces notes, instruments and effects in the patterns.
#pragma once

namespace tools {

// The window, which redraws the views when it is done.
void REPLACE();

// Forgets the masks, the scope and the wish to be asked.
void reset_replacement();

}  // namespace tools
