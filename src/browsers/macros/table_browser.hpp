// The arpeggio/vibrato macro browser: a source's shared tables, with graphs of the highlighted slot's two.
#pragma once

#include "browsers/macros/macro_source.hpp"

namespace browsers {

// Enter takes the tables of the selected kinds: for the current instrument if the source is bound to it, and else over
// those that the macro editor shows.
void browse_tables(const MacroSource& source, TableKinds selected);

// Replaces all of the song's tables of these kinds without a question.
void take_all_tables(const MacroSource& source, TableKinds kinds);

}  // namespace browsers
