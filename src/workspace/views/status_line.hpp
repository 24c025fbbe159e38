// The line under the pattern view: the modes, the octave, the instrument and the cursor's position.
#pragma once

namespace workspace {

// Draws nothing during an audition.
void STATUS_LINE_refresh();

// The octaves alone, for an audition during which they can be changed.
void draw_octaves();

}  // namespace workspace
