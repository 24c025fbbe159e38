// Puts the tracks of the patterns into another order.
#pragma once

namespace tools {

// The window, which redraws the views when it is done.
void REARRANGE();

// Forgets an order that was left with Esc.
void reset_track_arrangement();

}  // namespace tools
