// The player's arguments: three options, file names and wildcards.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace player {

// The arguments that Esc leaves together: one wildcard, or a run of plain file names, which is what a shell makes of
// a wildcard.
using Playlist = std::vector<std::string>;

struct CommandLine {
    bool jukebox_mode = false;
    bool gfx_option_given = false;
    bool latency = false;
    std::vector<Playlist> playlists;
};

CommandLine read_command_line(std::span<const std::string> arguments);

// The file of that very name, or else the files whose names match as in a directory search, sorted.
std::vector<std::string> find_matches(const std::string& argument);

}  // namespace player
