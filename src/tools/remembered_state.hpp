// What the windows remember about a song from one opening to the next.
#pragma once

namespace tools {

// For a song that is new: switches every track on, leaves the recorder, and sends all windows back to their start.
void reset_remembered_state();

}  // namespace tools
