#include "tools/files/song_files.hpp"

#include "base/paths.hpp"
#include "workspace/file_state.hpp"

namespace tools {
namespace {

std::string loaded_from;
std::string saved_to;

}  // namespace

void song_loaded_from(const std::string& path) {
    loaded_from = path;
    saved_to.clear();
    workspace::module_name = base::NameWithExt(path);
}

void song_saved_to(const std::string& path) {
    // Saving under a new name keeps the old file as an earlier version, which is not to be overwritten lightly.
    if (base::ExtOnly(path) == base::ExtOnly(loaded_from)) loaded_from.clear();
    saved_to = path;
    workspace::module_name = base::NameWithExt(path);
}

void forget_song_files() {
    loaded_from.clear();
    saved_to.clear();
    workspace::module_name = workspace::kUnnamedModule;
}

bool is_song_file(const std::string& path) { return path == loaded_from || path == saved_to; }

std::string newest_song_file() { return saved_to.empty() ? loaded_from : saved_to; }

}  // namespace tools
