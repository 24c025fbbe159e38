// The keys with which the song is played from the instrument list, so that its instruments can be watched at work.
#pragma once

#include "ui/keys.hpp"

namespace editors::instrument_list {

// Other keys do nothing.
void handle_play_key(ui::Key key);

}  // namespace editors::instrument_list
