// Names on their way into and out of files. Files hold descriptions only, without the labels that the lists show.
#pragma once

#include <string>
#include <string_view>

#include "engine/song.hpp"

namespace formats {

// A name has room for one character more, but no editor reaches it.
inline constexpr int kInstrumentDescriptionLength = 32;
inline constexpr int kPatternDescriptionLength = 30;

engine::PerInstrument<engine::Name> instrument_descriptions(const engine::tFIXED_SONGDATA& data);

// For what comes out of a file without a description: the file's name, in lower case.
std::string description_from_path(std::string_view path);

}  // namespace formats
