// The window for the text that comes with a foreign song.
#pragma once

#include "importers/songs.hpp"

namespace tools {

// Returns when the reader has had enough.
void show_description(const importers::Description& description);

}  // namespace tools
