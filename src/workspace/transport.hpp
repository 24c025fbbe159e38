// Steering playback: the steps that the play keys of the editors, of trace mode and of the monitor are made of.
#pragma once

#include "ui/keys.hpp"

namespace workspace {

// The song is under way, or its lines are being previewed one by one.
bool channels_in_use();

// Plays the current pattern, whether or not it is in the order list.
void start_pattern_alone();

void pause_playback();
void resume_playback();
// Does nothing to a stopped song.
void toggle_pause();
void fade_and_stop();

// The play keys seek without replaying the song when they come with Alt; `nosync_by_default` turns that round.
void apply_nosync_rule(ui::Key key);

// Ctrl+Enter: on to the next order entry, and from the last one or from a stop to the first. A pattern that is played
// alone begins again.
void skip_to_next_order();

// That key, and minus, plus, Ctrl+Home and Ctrl+End, which go to a neighbouring entry. False for any other key.
bool handle_skip_key(ui::Key key);

// Ctrl+Left and Ctrl+Right, for a playing song.
void start_rewind();
void start_fast_forward();

}  // namespace workspace
