// Loads a file with the first reader that recognises it.
#pragma once

#include <string>
#include <string_view>

#include "formats/load_result.hpp"

namespace player {

// Only a song that was read completely becomes the current one.
formats::LoadResult load_module(const std::string& module_path);

std::string_view format_name(formats::ModuleFormat format);

}  // namespace player
