// The analyser at the bottom of the main screen: a bar for each operator of the visible tracks, and two for the
// volumes.
#pragma once

namespace workspace {

// Lets the bars rise or fall by one refresh, the track meters' levels among them, and draws the analyser.
void decay_bars_refresh();

}  // namespace workspace
