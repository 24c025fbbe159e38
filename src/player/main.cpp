/*
 * Hands player::run to the desktop platform, taking keys from window and terminal.
 */
#include "platform/sdl/desktop.hpp"
#include "player/player.hpp"

int main(int argc, char** argv) {
    return platform::run_on_desktop(player::run, argc, argv, platform::KeysFrom::window_and_terminal);
}
