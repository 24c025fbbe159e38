/*
 * Asks the engine for the current instrument's pair at the time of the call, with or without first
 * requiring a four-operator track.
 */
#include "workspace/instrument_pair.hpp"

#include "engine/current_song.hpp"
#include "workspace/editing_state.hpp"

namespace workspace {

std::optional<engine::InstrumentPair> get_4op_pair() {
    if (engine::songdata.track_4op_flags == 0) return std::nullopt;
    return get_4op_pair_unchecked();
}

std::optional<engine::InstrumentPair> get_4op_pair_unchecked() {
    return engine::get_4op_pair_of(engine::songdata, current_instrument);
}

}  // namespace workspace
