#include "tools/files/song_files.hpp"

#include <algorithm>
#include <vector>

#include "base/paths.hpp"
#include "workspace/file_state.hpp"

namespace tools {
namespace {

// One file, whichever way it was named: "song.q9m" typed in the working directory is the file that the selector chose
// there by its whole path, and so is a link to it, or a path through a link to its folder, since a save writes through
// them into that file.
std::string place_of(const std::string& path) { return platform::file_reached(path); }

struct SongFile {
    std::string path;
    std::optional<platform::FileIdentity> identity;
    // As it was then: where the file has gone since, a new file of the song takes it.
    std::optional<platform::FileAccess> access;

    bool is(const std::string& other) const { return !path.empty() && place_of(path) == place_of(other); }
    void clear() { *this = {}; }
};

SongFile loaded_from;
// The newest last, and one of each kind: a tiny copy beside the song leaves the song's own file as it was.
std::vector<SongFile> saved_to;

const SongFile* saved_file(const std::string& path) {
    const auto file = std::find_if(saved_to.begin(), saved_to.end(), [&](const SongFile& one) { return one.is(path); });
    return file == saved_to.end() ? nullptr : &*file;
}

}  // namespace

void song_loaded_from(const std::string& path, const platform::FileIdentity& as_read) {
    loaded_from = {path, as_read, platform::file_access(path)};
    saved_to.clear();
    workspace::module_name = base::NameWithExt(path);
}

void song_saved_to(const std::string& path, const std::optional<platform::FileIdentity>& as_written) {
    // Saving under a new name keeps the old file as an earlier version, which is not to be overwritten lightly.
    const std::string kind = base::ExtOnly(path);
    if (kind == base::ExtOnly(loaded_from.path)) loaded_from.clear();
    std::erase_if(saved_to, [&](const SongFile& file) { return base::ExtOnly(file.path) == kind; });
    saved_to.push_back({path, as_written, platform::file_access(path)});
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

Doubt doubt_about_overwriting(const std::string& path) {
    const auto now = platform::file_identity(path);
    if (!now) return Doubt::none;
    if (const SongFile* saved = saved_file(path))
        return now == saved->identity ? Doubt::none : Doubt::changed_since_saved;
    if (loaded_from.is(path)) return now == loaded_from.identity ? Doubt::none : Doubt::changed_since_loaded;
    return Doubt::not_the_songs;
}

std::optional<platform::FileAccess> known_access(const std::string& path) {
    if (const SongFile* saved = saved_file(path)) return saved->access;
    return loaded_from.is(path) ? loaded_from.access : std::nullopt;
}

std::string newest_song_file() { return saved_to.empty() ? loaded_from.path : saved_to.back().path; }

}  // namespace tools
