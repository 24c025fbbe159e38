/*
 * Sorts the arguments into option flags and playlists, and later turns one playlist argument into
 * file paths. Reading leaves wildcards as they are; find_matches expands one when it is called. An
 * existing file of exactly that name is taken as the file, even if it looks like an unknown option
 * or a wildcard.
 */
#include "player/command_line.hpp"

#include <algorithm>

#include "base/paths.hpp"
#include "base/strings.hpp"
#include "platform/files.hpp"

namespace player {
namespace {

// An absolute path begins with a slash too.
bool is_unknown_option(const std::string& argument) {
    return argument.rfind('/') == 0 && !platform::file_exists(argument);
}

bool is_wildcard(const std::string& argument) {
    return argument.find_first_of("*?") != argument.npos && !platform::file_exists(argument);
}

// A wildcard gets a playlist to itself: "a b *.x c" becomes {a, b}, {*.x}, {c}. Looking at the
// front entry is enough, since a list that begins with a wildcard is never added to.
void add_file_argument(const std::string& argument, std::vector<Playlist>& playlists) {
    if (playlists.empty() || is_wildcard(argument) || is_wildcard(playlists.back().front())) playlists.emplace_back();
    playlists.back().push_back(argument);
}

}  // namespace

CommandLine read_command_line(std::span<const std::string> arguments) {
    CommandLine command_line;
    for (const std::string& argument : arguments) {
        // Only the comparison ignores case; a file name is stored as it was typed.
        const std::string option = base::Lower(argument);
        if (option == "/jukebox") {
            command_line.jukebox_mode = true;
        } else if (option == "/gfx") {
            command_line.gfx_option_given = true;
        } else if (option == "/latency") {
            command_line.latency = true;
        } else if (!is_unknown_option(argument)) {
            add_file_argument(argument, command_line.playlists);
        }
    }
    return command_line;
}

std::vector<std::string> find_matches(const std::string& argument) {
    if (platform::file_exists(argument)) return {argument};

    const std::string directory = base::PathOnly(argument);
    const std::string mask = base::NameWithExt(argument);
    std::vector<std::string> matches;
    for (const platform::DirectoryEntry& entry : platform::list_directory(directory.empty() ? "." : directory)) {
        if (!entry.is_directory && base::file_mask_matches(mask, entry.name)) {
            matches.push_back(directory + entry.name);
        }
    }
    // The order ignores case, and the stable sort leaves names that differ only in case as the
    // directory listed them.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const std::string& a, const std::string& b) { return base::Lower(a) < base::Lower(b); });
    return matches;
}

}  // namespace player
