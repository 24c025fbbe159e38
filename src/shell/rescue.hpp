// The rescue copy: when the tracker is ended from outside, the unsaved work goes to a new file beside the song's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// Whether anything has changed since the song was loaded, saved or begun: what the status box's disk shows, and what
// a window that is still open has changed, which the disk shows only once the window closes.
bool song_has_unsaved_changes();

// The same as far as can be told at once: yes, too, while a window that may have changed something is open.
bool may_have_unsaved_changes();

// From now on, while `on`, an end from outside first writes a rescue copy, and tells where the time ran out for it.
void rescue_at_an_end(bool on);

// The file name of a rescue copy of the song from `song_file`, on the `attempt`-th try counted from 1:
// "demo.rescued.q9m", then "demo.rescued-2.q9m", and so on. A song without a file is "noname".
std::string rescue_name(std::string_view song_file, int attempt);

// With unsaved changes, writes the song as a save does, but to a new file, and names it on the console: beside the
// song's file, or for a song without one in the directory that the tracker was started in, or failing that in the
// home directory. The song keeps its file and its changes. Returns the path that it wrote.
std::optional<std::string> write_rescue_copy();

}  // namespace shell
