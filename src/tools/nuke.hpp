// Clears a part of the song, or all of it.
#pragma once

namespace tools {

// Asks what to clear. There is no undo.
void NUKE();

}  // namespace tools
