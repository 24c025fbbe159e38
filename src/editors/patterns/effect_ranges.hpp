// The parameters that each effect can be given from the keyboard.
#pragma once

#include <optional>

#include "engine/effects.hpp"

namespace editors {

// The command if its parameter is valid. An invalid one is refused when it was typed whole; when it is typed digit by
// digit it must pass through such values, and is replaced by a valid one.
std::optional<engine::Command> correct_range(engine::Command typed);

}  // namespace editors
