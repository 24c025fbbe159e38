// The keys as scripts name them.
#pragma once

#include <string_view>
#include <vector>

#include "platform/key_codes.hpp"

namespace drive {

// Presses that are made together, the modifiers first.
using Chord = std::vector<platform::HostKey>;

// "Ctrl+Shift+F2". Both throw std::invalid_argument for what no key is.
Chord chord_named(std::string_view names);
Chord chord_that_types(char character);

}  // namespace drive
