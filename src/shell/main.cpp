/*
 * Hands the tracker's run function and the command line to the desktop layer, whose result becomes
 * the exit status.
 */
#include "platform/sdl/desktop.hpp"
#include "shell/tracker.hpp"

int main(int argc, char** argv) { return platform::run_on_desktop(shell::run, argc, argv); }
