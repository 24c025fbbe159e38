// The editor of the FM-register, arpeggio and vibrato macros.
#pragma once

#include "workspace/macro_editor_state.hpp"

namespace editors {

// Edits the song's tables in place until Esc.
void MACRO_EDITOR(workspace::MacroMode mode, int instrument);

}  // namespace editors
