/*
 * Loads a module by trying the program's own two formats first and the importers after them. Each
 * path fills a separate song and installs it only when the reader reports success. The reader's
 * result goes back to the caller, who learns the format or the failure from it.
 */
#include "player/loader.hpp"

#include "base/array1.hpp"
#include "base/paths.hpp"
#include "engine/current_song.hpp"
#include "formats/module.hpp"
#include "importers/songs.hpp"
#include "platform/files.hpp"

namespace player {
namespace {

using formats::LoadResult;

// In the order of ModuleFormat's values, since format_name uses the value as the index. The size
// comes from sa2, so a format added after it needs both a name and a new bound.
constexpr base::Array1<std::string_view, static_cast<int>(formats::ModuleFormat::sa2)> kFormatNames{
    "ZENDREL module",
    "ZENDREL W5 module",
    "ZENDREL tiny module",
    "ZENDREL W5 tiny module",
    "Amusic module",
    "XMS-Tracker module",
    "BoomTracker 4.0 module",
    "Digital-FM module",
    "HSC AdLib Composer / HSC-Tracker module",
    "MPU-401 tr\x92kk\xEEr module",
    "Reality ADlib Tracker module",
    "Scream Tracker 3.x module",
    "FM-Kingtracker module",
    "Surprise! AdLib Tracker module",
    "Surprise! AdLib Tracker 2.0 module",
};

// The second reader runs only if the first does not recognise the file. A recognised but damaged
// file keeps the first reader's error.
LoadResult load_own_module(base::ByteView file) {
    const auto song = engine::make_empty_song();
    LoadResult result = formats::read_q9m(file, {}, *song);
    if (!result.recognised()) result = formats::read_q9t(file, {}, *song);
    if (result.ok()) engine::install_song(*song);
    return result;
}

LoadResult load_foreign_module(base::ByteView file, std::string_view extension) {
    const importers::ImportedSong imported = importers::import_any_song(file, extension, {});
    if (imported.result.ok()) engine::install_song(*imported.song);
    return imported.result;
}

}  // namespace

// The importers see only files that neither own reader recognised, so a damaged module of the
// program's own is not tried as something else.
LoadResult load_module(const std::string& module_path) {
    const auto file = platform::read_file(module_path);
    if (!file) return LoadResult::not_this_format(formats::LoadError::disk_error);
    const LoadResult result = load_own_module(*file);
    return result.recognised() ? result : load_foreign_module(*file, base::ExtOnly(module_path));
}

std::string_view format_name(formats::ModuleFormat format) { return kFormatNames[static_cast<int>(format)]; }

}  // namespace player
