// Loads a song or a pattern from `module_path`. Each loader reports its own errors and answers in `load_flag`.
//
// A file is read into a song of its own while the current one plays on, so one that is refused costs nothing.
#pragma once

namespace tools {

void q9m_file_loader();
void q9t_file_loader();

// Into the current pattern. From the pattern list: into the marked patterns, or without any the highlighted one.
void q9p_file_loader();

// By the importer that the path's extension names.
void foreign_song_loader();

}  // namespace tools
