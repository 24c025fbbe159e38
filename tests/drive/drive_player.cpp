// drive-player [player arguments] < script; see run.hpp for the script.
#include "drive/driver.hpp"
#include "player/player.hpp"

int main(int argc, char** argv) { return drive::run_script_on(player::run, argc, argv); }
