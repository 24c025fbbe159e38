// The demo song's instruments, with their macros.
#pragma once

#include <cstdint>

#include "engine/song.hpp"

namespace demo {

enum Instrument : std::uint8_t {
    kLeadShimmer = 1,  // with the next one, a four-operator voice
    kLead,
    kLeadEcho,
    kBass,
    kHarp,
    kHarpEcho,
    kPadLeft,
    kPadRight,
    kBell,
    kBellEcho,
    kKick,
    kSnare,
    kHiHat,
    kOpenHiHat,
    kCrash,
    kHighTom,
    kLowTom,
};

void add_instruments(engine::tFIXED_SONGDATA& song);

}  // namespace demo
