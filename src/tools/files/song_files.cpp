#include "tools/files/song_files.hpp"

#include "base/paths.hpp"
#include "workspace/file_state.hpp"

namespace tools {
namespace {

struct SongFile {
    std::string path;
    std::optional<platform::FileIdentity> identity;

    bool is(const std::string& other) const { return !path.empty() && path == other; }
    void clear() { *this = {}; }
};

SongFile loaded_from;
SongFile saved_to;

}  // namespace

void song_loaded_from(const std::string& path, const platform::FileIdentity& as_read) {
    loaded_from = {path, as_read};
    saved_to.clear();
    workspace::module_name = base::NameWithExt(path);
}

void song_saved_to(const std::string& path, const std::optional<platform::FileIdentity>& as_written) {
    // Saving under a new name keeps the old file as an earlier version, which is not to be overwritten lightly.
    if (base::ExtOnly(path) == base::ExtOnly(loaded_from.path)) loaded_from.clear();
    saved_to = {path, as_written};
    workspace::module_name = base::NameWithExt(path);
}

void forget_song_files() {
    loaded_from.clear();
    saved_to.clear();
    workspace::module_name = workspace::kUnnamedModule;
}

void forget_song_path() {
    forget_song_files();
    workspace::module_path.clear();
}

bool is_song_file(const std::string& path) { return loaded_from.is(path) || saved_to.is(path); }

bool is_unchanged_song_file(const std::string& path) {
    const SongFile& file = saved_to.is(path) ? saved_to : loaded_from;
    if (!file.is(path)) return false;
    const auto now = platform::file_identity(path);
    return !now || now == file.identity;
}

std::string newest_song_file() { return saved_to.path.empty() ? loaded_from.path : saved_to.path; }

}  // namespace tools
