/*
 * Supplies descriptions without labels, taken from a song or made from a file's path.
 */
#include "formats/names.hpp"

#include "base/paths.hpp"
#include "base/strings.hpp"

namespace formats {

using namespace engine;

PerInstrument<Name> instrument_descriptions(const tFIXED_SONGDATA& data) {
    PerInstrument<Name> descriptions;
    // Instruments count from 1, so index 0 is not assigned here.
    for (int i = 1; i <= kInstruments; ++i) descriptions[i] = instrument_description(data, i);
    return descriptions;
}

std::string description_from_path(std::string_view path) {
    return base::Lower(base::displayable(base::NameWithExt(path)));
}

}  // namespace formats
