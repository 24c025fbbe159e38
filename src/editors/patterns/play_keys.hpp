// The keys with which the two editors start playback. Most of them go on into trace mode.
#pragma once

#include <optional>

#include "ui/keys.hpp"

namespace editors {

// F5 to F9 and the seeking arrows, as both editors have them; false for any other key. `order` is the entry at which
// "this pattern" is played, if the song ever comes to it.
bool handle_play_key(ui::Key key, std::optional<int> order);

enum class Repeat { no, pattern };

// Plays the song from a line of an order entry. A song that is paused, or playing and to be traced, goes on instead.
void play_from(ui::Key key, std::optional<int> order, int line, Repeat repeat);

// Alt+F6: the current pattern over and over, whether or not it is in the order list.
void play_pattern_alone();

// Shift+F6: traces the song line by line while Space is held. A playing song does so from where it is.
void step_through(std::optional<int> order, int line);
// The same for the pattern editor, which can also step through a pattern that is not in the order list.
void play_from_cursor(int line, int pattern);

// Starts the song at the cursor and traces it, for the recorder.
void record_from_cursor();

}  // namespace editors
