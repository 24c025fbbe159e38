// The script drivers: a program on the headless machine, with its script on standard input.
#pragma once

#include "platform/program.hpp"

namespace drive {

// The exit code is the program's if it ends before the script does, 0 if not, and kScriptError for a bad script.
int run_script_on(platform::Program program, int argc, char** argv);

inline constexpr int kScriptError = 64;

}  // namespace drive
