// What the tracker leaves on the console: its banner, its farewell and, if it dies, where it was.
#pragma once

#include "platform/program.hpp"

namespace shell {

void show_program_banner();
void show_closing_screen();

// The crash handler. It closes the window, prints the report and silences the chip.
void error_exit_proc(const platform::Crash& crash);

}  // namespace shell
