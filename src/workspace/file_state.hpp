// What the file commands share with the loaders, the browsers and the editors that call them.
#pragma once

#include <optional>
#include <string>

#include "formats/load_result.hpp"

namespace workspace {

// The host paths last chosen: for a module or a pattern, and for an instrument or a bank.
inline std::string module_path;
inline std::string instrument_path;

inline constexpr char kUnnamedModule[] = "noname.";
// The file name that the status box shows, in the host's bytes and without its directory.
inline std::string module_name = kUnnamedModule;

// A loader's answer to the open command.
inline formats::LoadFlag load_flag = formats::LoadFlag::untouched;

// Set around a file command that is to use the last path and ask nothing.
inline bool quick_file_command = false;

// Set around the pattern list's file commands, which are for this pattern and not for the current one.
inline std::optional<int> pattern_list_choice;

}  // namespace workspace
