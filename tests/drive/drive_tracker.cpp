// drive-tracker [tracker arguments] < script; see run.hpp for the script.
#include "drive/driver.hpp"
#include "shell/tracker.hpp"

int main(int argc, char** argv) { return drive::run_script_on(shell::run, argc, argv); }
