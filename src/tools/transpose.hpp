// Moves notes up or down by semitones.
#pragma once

#include "workspace/event_area.hpp"

namespace tools {

enum tTRANSPOSE_TYPE { ttTransposeUp, ttTransposeDown, ttTransposeCurrentIns, ttTransposeAllIns };

// Transposes the same area of a run of patterns. `direction` is one of the first two types and `filter` one of the
// last two.
void transpose_custom_area(tTRANSPOSE_TYPE direction, tTRANSPOSE_TYPE filter, int first_pattern, int last_pattern,
                           const workspace::EventArea& area, int step);

// The menu, which redraws the views when it is done.
void TRANSPOSE();

}  // namespace tools
