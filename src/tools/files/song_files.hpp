// The files that hold the song being edited: the one that it came from, and the last of each kind (module or tiny
// module) that it went to, each as it was when this program read or wrote it.
//
// `module_path` cannot tell. It is the name last chosen, which may be that of a pattern, or of a file that was refused.
#pragma once

#include <optional>
#include <string>

#include "platform/files.hpp"

namespace tools {

// These four also set the name that the status box shows.
void song_loaded_from(const std::string& path, const platform::FileIdentity& as_read);
void song_saved_to(const std::string& path, const std::optional<platform::FileIdentity>& as_written);
// What was read of a song that failed to load is in no file.
void forget_song_files();
// A cleared song is a new one: no earlier name is offered for it, and a quick save asks for one.
void forget_song_path();

// One of those two names, whatever the file holds now.
bool is_song_file(const std::string& path);

// Only such a file may be overwritten without a question: one of the song's, still as this program left it. Another
// program, or another run of this one, may have written it since. One that is gone has nothing to lose.
bool is_unchanged_song_file(const std::string& path);

// Empty for a song that is in no file.
std::string newest_song_file();

}  // namespace tools
