// The line under the pattern view: the modes, the octave, the instrument and the cursor's position.
#pragma once

namespace workspace {

/// Draws nothing during an audition.
void STATUS_LINE_refresh();

}  // namespace workspace
