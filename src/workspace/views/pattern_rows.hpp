// The rows of events in the pattern view, with their line numbers and highlights.
#pragma once

#include <optional>

#include "workspace/event_area.hpp"

namespace workspace {

// Draws the current pattern with `centre_line` on the cursor's row. A block takes the place of the rows' highlights.
void draw_pattern_rows(int centre_line, const std::optional<EventArea>& block);

}  // namespace workspace
