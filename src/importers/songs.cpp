/*
 * Finds the importer for a song file, either by its extension or by trying the table from top to
 * bottom. In a trial each importer gets the same bytes and returns a result of its own, and the
 * first that recognises the file ends the search, even if it reports an error.
 */
#include "importers/songs.hpp"

#include "base/settings.hpp"
#include "importers/by_extension.hpp"
#include "importers/songs/readers.hpp"

namespace importers {
namespace {

// In the order in which they are tried on a file of unknown kind.
constexpr SongImporter kImporters[] = {
    {"amd", " AMD LOADER ", amd_file_loader},
    {"xms", " XMS LOADER ", amd_file_loader},
    {"cff", " CFF LOADER ", cff_file_loader},
    {"dfm", " DFM LOADER ", dfm_file_loader},
    {"mtk", " MTK LOADER ", mtk_file_loader},
    {"rad", " RAD LOADER ", rad_file_loader},
    {"s3m", " S3M LOADER ", s3m_file_loader},
    {"fmk", " FMK LOADER ", fmk_file_loader},
    {"sat", " SAT LOADER ", sat_file_loader},
    {"sa2", " SA2 LOADER ", sa2_file_loader},
    {.extension = "hsc", .title = " HSC LOADER ", .read = hsc_file_loader, .has_signature = false},
};

}  // namespace

ImportOptions ImportOptions::configured() {
    return {.adjust_tracks = base::config.adjust_tracks,
            .accurate_conv = base::config.accurate_conv,
            .fix_c_note_bug = base::config.fix_c_note_bug};
}

const SongImporter* find_song_importer(std::string_view extension) { return find_by_extension(kImporters, extension); }

ImportedSong import_any_song(base::ByteView file, std::string_view extension, const ImportOptions& options) {
    for (const SongImporter& importer : kImporters) {
        // Without a signature an importer can't turn down a foreign file, so the extension has to
        // vouch for it. Its place at the end lets a signature found by the others win over the
        // name.
        if (!importer.has_signature && importer.extension != extension) continue;
        ImportedSong imported = importer.read(file, options);
        if (imported.result.recognised()) return imported;
    }
    return {formats::LoadResult::not_this_format()};
}

}  // namespace importers
