// The four-operator pair that the current instrument belongs to.
#pragma once

#include <optional>

#include "engine/instrument_pairs.hpp"

namespace workspace {

// As the editors see it: while the song has no four-operator tracks, no instrument counts as paired.
std::optional<engine::InstrumentPair> get_4op_pair();

// As the instrument files see it: by the song's list alone.
std::optional<engine::InstrumentPair> get_4op_pair_unchecked();

}  // namespace workspace
