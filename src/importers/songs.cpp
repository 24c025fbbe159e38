#include "importers/songs.hpp"

#include "base/settings.hpp"
#include "importers/songs/readers.hpp"

namespace importers {
namespace {

// In the order in which they are tried on a file of unknown kind.
constexpr SongImporter kImporters[] = {
    {"amd", " AMD LOADER ", read_amd},
    {"xms", " XMS LOADER ", read_amd},
    {"cff", " CFF LOADER ", read_cff},
    {"dfm", " DFM LOADER ", read_dfm},
    {"mtk", " MTK LOADER ", read_mtk},
    {"rad", " RAD LOADER ", read_rad},
    {"s3m", " S3M LOADER ", read_s3m},
    {"fmk", " FMK LOADER ", read_fmk},
    {"sat", " SAT LOADER ", read_sat},
    {"sa2", " SA2 LOADER ", read_sa2},
    {.extension = "hsc", .title = " HSC LOADER ", .read = read_hsc, .has_signature = false},
};

}  // namespace

ImportOptions ImportOptions::configured() {
    return {.adjust_tracks = base::config.adjust_tracks,
            .accurate_conv = base::config.accurate_conv,
            .fix_c_note_bug = base::config.fix_c_note_bug};
}

const SongImporter* find_song_importer(std::string_view extension) {
    for (const SongImporter& importer : kImporters) {
        if (importer.extension == extension) return &importer;
    }
    return nullptr;
}

ImportedSong import_any_song(base::ByteView file, std::string_view extension, const ImportOptions& options) {
    for (const SongImporter& importer : kImporters) {
        if (!importer.has_signature && importer.extension != extension) continue;
        ImportedSong imported = importer.read(file, options);
        if (imported.result.recognised()) return imported;
    }
    return {formats::LoadResult::not_this_format()};
}

}  // namespace importers
