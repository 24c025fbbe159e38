// The files that hold the song being edited: the one that it came from, and the last of each kind (module or tiny
// module) that it went to, each as it was when this program read or wrote it.
//
// `module_path` cannot tell. It is the name last chosen, which may be that of a pattern.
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

// Whether a file may be overwritten without a question, and if not, why. Only one of the song's files may, and only
// while it is as this program left it: another program, or another run of this one, may have written it since. Where
// there is no file, nothing is lost.
enum class Doubt {
    none,
    changed_since_loaded,
    changed_since_saved,
    not_the_songs,  // another file of that name
};
Doubt doubt_about_overwriting(const std::string& path);

// Who could open one of the song's files when the song was loaded from it or last saved to it; nothing for any other
// file. A new file in its place is to be no more open.
std::optional<platform::FileAccess> known_access(const std::string& path);

// The one that the status box names: the last that the song went to, or else the one that it came from, whatever file
// was chosen since. Empty for a song that is in no file.
std::string newest_song_file();

}  // namespace tools
