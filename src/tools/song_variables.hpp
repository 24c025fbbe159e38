// The window of the song's settings: names, timing, size, locks and four-operator tracks.
#pragma once

namespace tools {

void SONG_VARIABLES();

}  // namespace tools
