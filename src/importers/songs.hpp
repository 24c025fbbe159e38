// The importers of other programs' songs. Bytes go in and a fresh song comes out: the tracker picks the importer by
// the file's extension and adds the dialogs, the player tries one after the other.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.hpp"
#include "engine/song.hpp"
#include "formats/load_result.hpp"

namespace importers {

struct ImportOptions {
    // The song gets exactly the module's channels as its tracks, instead of at least those.
    bool adjust_tracks = true;
    // Instruments are written only where the module changes them, instead of beside every note.
    bool accurate_conv = false;
    // CFF and HSC notes are raised by a semitone.
    bool fix_c_note_bug = true;

    static ImportOptions configured();
};

// The text that comes with a RAD or FMK module. At least one of its lines is not blank.
struct Description {
    std::string_view title;          // of its window
    int columns = 0;                 // no line is longer
    std::vector<std::string> lines;  // one for each row of the window, trimmed but not filtered
};

struct ImportedSong {
    formats::LoadResult result;
    // There exactly if `result.replaces_song()`: the whole song or, after an error, what could be read of it. It has
    // been through `engine::check_song`.
    std::unique_ptr<engine::Song> song;
    // To be shown, if the user wants it, after playback has stopped and before the song is replaced.
    std::optional<Description> description;
    // The channels that an S3M module disables. To be switched off once everything else has been reset.
    engine::PerTrack<bool> muted_tracks{};
};

struct SongImporter {
    std::string_view extension;  // lower case, without the dot
    std::string_view title;      // of the dialog that shows `formats::message_of(result.error)`
    ImportedSong (*read)(base::ByteView file, const ImportOptions& options);
    bool has_signature = true;
};

// The importer for an extension as `base::ExtOnly` gives it, or null.
const SongImporter* find_song_importer(std::string_view extension);

// The first importer that recognises the file by its content reads it. The extension counts only for HSC, which has
// no signature.
ImportedSong import_any_song(base::ByteView file, std::string_view extension, const ImportOptions& options);

}  // namespace importers
