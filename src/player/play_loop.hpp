// Plays the current song and obeys the four keys.
#pragma once

namespace player {

enum class Repeat { until_key, never };

// What the listener wants after a song.
enum class Then { next_file, leave_playlist };

// Returns when the song has been faded out and stopped.
Then play_song(Repeat repeat);

}  // namespace player
