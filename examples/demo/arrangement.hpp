// Writes the score into patterns.
#pragma once

#include "engine/song.hpp"

namespace demo {

// Sets the song's timing, tracks and order list too.
void arrange(engine::Song& song);

}  // namespace demo
