// The instrument macro browser: a source's instruments, with the FM-register macro of the highlighted one.
#pragma once

#include "browsers/macros/macro_source.hpp"

namespace browsers {

// Returns when something was taken into the song, or the user has left.
void browse_instruments(const MacroSource& source);

// Replaces all of the song's instruments without a question.
void take_whole_bank(const MacroSource& source);

}  // namespace browsers
