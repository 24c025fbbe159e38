// The files that hold the song being edited: the one that it came from, and the one that it last went to.
//
// `module_path` cannot tell. It is the name last chosen, which may be that of a pattern, of a file that was refused, or
// of a song that has been cleared since.
#pragma once

#include <string>

namespace tools {

// These three also set the name that the status box shows.
void song_loaded_from(const std::string& path);
void song_saved_to(const std::string& path);
void forget_song_files();

// Only such a file may be overwritten without a question.
bool is_song_file(const std::string& path);

// Empty for a song that is in no file.
std::string newest_song_file();

}  // namespace tools
