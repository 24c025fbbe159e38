// Hearing one line of a pattern while it is being written.
#pragma once

namespace editors {

// Plays the cursor's line at once, with all its effects. On a stopped song this starts `debug_play_mode`, in which one
// line after another sounds on as it would in the song; a song that is under way is taken up again where it was.
void preview_cursor_line();

}  // namespace editors
