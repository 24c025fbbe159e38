// The file selector. Its drives are the root and the home directory. Paths are the host's and are never changed on
// their way; only what is shown of them is.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/keys.hpp"

namespace ui {

// Opens the help viewer at a topic. Filled at start-up.
inline std::function<void(std::string_view topic)> help_proc;

// Where a selector was when it closed, and will open again. Each kind of file keeps its own.
struct FselectMemory {
    std::string last_file;
    std::string last_dir;  // the working directory if empty or gone
};

struct FselectResult {
    std::string path;  // empty after Esc
    // The modifiers that were held when the selector closed.
    bool shift_held = false;
    bool ctrl_held = false;
    bool alt_held = false;

    bool cancelled() const { return path.empty(); }
};

// Called with kNoKey when a directory is listed, then after every key. `path` is that of the file under the bar, and
// empty while the bar is on a drive or a directory.
using FselectHook = std::function<void(const std::string& path, Key keystroke)>;

// Lets the user choose among the files that match a mask, in any case. Every mask ends with "$": "*.q9m$*.q9t$".
FselectResult Fselect(std::string_view masks, FselectMemory& memory, const FselectHook& ext_proc = {});

}  // namespace ui
