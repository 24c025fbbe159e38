// Reads the settings from zenkovra.ini and from "/cfg:" arguments into `base::config` and `base::colors`. Nothing here
// fails: what is not understood, or is out of range, leaves its setting as it was.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace shell {

// Looks for the file in the working directory and then beside the program, and says on the console whether it was
// found. The arguments come last, so they override it.
void process_config_file(std::span<const std::string> arguments);

// The lines of such a file. A comment runs from ";" to the end of its line.
void read_config_text(std::string_view text);

}  // namespace shell
