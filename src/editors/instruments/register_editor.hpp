// The editor of an instrument's FM registers.
#pragma once

namespace editors {

// Edits the current instrument until Esc.
void INSTRUMENT_CONTROL_edit();

}  // namespace editors
