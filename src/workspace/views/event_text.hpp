// The fields of an event as the pattern view writes them, in the configured `pattern_layout`. The texts are plain: an
// effect's letter may be a markup character.
#pragma once

#include <string>

#include "engine/effects.hpp"

namespace workspace {

// Three characters; "???" for a value that is no note.
std::string note_text(int note);
// Two characters.
std::string instrument_text(int instrument);
// Three characters.
std::string command_text(engine::Command command);

}  // namespace workspace
