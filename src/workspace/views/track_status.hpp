// What the pattern frame tells of each track: its panning and locks in the header, and its volume in the bottom line.
#pragma once

namespace workspace {

void draw_track_status();

}  // namespace workspace
