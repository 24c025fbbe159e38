/*
 * Reads the chosen file, decodes it into a song or pattern apart from the current one, and only
 * then replaces current data. Playback ends between the two steps if the result calls for it. The
 * loaders take their input from `module_path` and answer in `load_flag`. The open command sets
 * that flag to untouched beforehand, so a loader that returns early leaves it so, and the earlier
 * choice of file comes back.
 */
#include "tools/files/song_loaders.hpp"

#include <memory>
#include <vector>

#include "base/paths.hpp"
#include "base/settings.hpp"
#include "base/strings.hpp"
#include "base/trace.hpp"
#include "engine/current_song.hpp"
#include "engine/playback.hpp"
#include "engine/tracks.hpp"
#include "formats/module.hpp"
#include "formats/pattern.hpp"
#include "importers/songs.hpp"
#include "platform/files.hpp"
#include "platform/machine.hpp"
#include "tools/files/description.hpp"
#include "tools/files/packing.hpp"
#include "tools/files/song_files.hpp"
#include "tools/remembered_state.hpp"
#include "ui/dialog.hpp"
#include "ui/keyboard.hpp"
#include "workspace/file_state.hpp"
#include "workspace/marks.hpp"
#include "workspace/pattern_cursor.hpp"
#include "workspace/undo.hpp"

namespace tools {
namespace {

using namespace engine;
using namespace workspace;
using formats::LoadError;
using formats::LoadFlag;
using formats::LoadResult;

struct ModuleLoader {
    std::string_view extension;
    std::string_view title;
    std::string_view subject;
    LoadResult (*read)(base::ByteView file, const formats::ModuleOptions& options, Song& song);
};

void report(LoadError error, std::string_view title) {
    if (error != LoadError::none) ui::show_message(formats::message_of(error), title);
}

std::optional<platform::FileRead> read_chosen_file(std::string_view title) {
    auto file = platform::read_identified_file(module_path);
    if (!file) report(LoadError::disk_error, title);
    return file;
}

// Has to follow the read, whose result decides, and precede the exchange of song data. Does
// nothing if the result lets playback go on or the player is already stopped.
void end_playback_for(LoadResult result) {
    if (!result.stops_playback() || play_status == isStopped) return;
    fade_out_playback();
    stop_playing();
}

// The first character of a name is its list mark. It comes from `from` and the rest stays: "*OLD"
// and " NEW" give "*NEW". `name` must hold at least one character, or substr(1) throws.
void copy_marker(Name& name, const Name& from) { name = base::substring(from.view(), 1, 1) + name.str().substr(1); }

// A quick load takes up the same work again, so the lists' marks stay, as do the muted tracks and all positions.
void replace_song(Song& song) {
    // Before install_song, while `songdata` still has the names, and so the marks, of the song
    // that is about to go. Instruments count from 1, patterns from 0.
    if (quick_file_command) {
        for (int i = 1; i <= kInstruments; ++i)
            copy_marker(song.data.instrument_names[i], songdata.instrument_names[i]);
        for (int p = 0; p < kPatterns; ++p) copy_marker(song.data.pattern_names[p], songdata.pattern_names[p]);
    }
    install_song(song);
    if (!quick_file_command) reset_remembered_state();
    reset_player();
}

void report_slowdown(int stored_speedup, std::string_view title) {
    ui::show_message("DUE TO SYSTEM LiMiTATiONS, ~MACRO SPEEDUP~ VALUE IS ~CHANGED~$SLOWDOWN: ~" +
                         base::Num2Str(stored_speedup) + "X -> " + base::Num2Str(songdata.macro_speedup) + "X~$",
                     title);
}

// run returns only when the work is done, so `song` and `result` are set by the time they are used
// below. If the read fails, the new song is freed on return, and neither the current song nor the
// record of its files changes.
LoadResult unpack_module(const ModuleLoader& loader, const platform::FileRead& file) {
    std::unique_ptr<Song> song;
    LoadResult result;
    Packing packing(Packing::Direction::decompress, loader.extension, loader.subject);
    packing.run([&](const formats::ProgressCallback& progress) {
        song = make_empty_song();
        song->data.rows_per_beat = rows_per_beat_setting;  // for the versions that have none
        result = loader.read(file.bytes, {.adjust_tracks = base::config.adjust_tracks, .progress = progress}, *song);
    });

    end_playback_for(result);
    if (result.ok()) {
        packing.show_complete();
        replace_song(*song);
        song_loaded_from(module_path, file.identity);
    }
    return result;
}

// The slowdown is reported after unpacking because its text takes the new value from `songdata`,
// which by then holds the loaded module. With 6 stored and 4 in use it says "6X -> 4X". Zero in
// `lowered_speedup` means that there is nothing to tell.
void load_module(const ModuleLoader& loader) {
    const auto file = read_chosen_file(loader.title);
    if (!file) return;
    const LoadResult result = unpack_module(loader, *file);
    report(result.error, loader.title);
    if (result.lowered_speedup != 0) report_slowdown(result.lowered_speedup, loader.title);
    load_flag = result.load_flag();
}

// With pattern 5 being edited and no list open, the answer is {5}. With the list open on 9 it is
// {9}, or {2, 3} if those two are marked: marks go before the highlighted pattern.
std::vector<int> target_patterns() {
    if (!pattern_list_choice) return {current_pattern};
    return count_marked_patterns() > 0 ? marked_patterns() : std::vector{*pattern_list_choice};
}

// The processor is released until the function returns, so an importer must keep to the rules for
// work given to Packing::run. There is no progress window here.
importers::ImportedSong import_song(const importers::SongImporter& importer, base::ByteView file) {
    const platform::ProcessorReleased released;
    return importer.read(file, importers::ImportOptions::configured());
}

// Shift is looked at when this is called, after the import, and not when the file was chosen.
bool wants_description() { return base::config.mod_description && !quick_file_command && !ui::shift_pressed(); }

// Also called for a song whose import failed partway. Unlike a module, which may overwrite the
// rows per beat as it is read, an import takes the current setting in every case.
void take_imported_song(const importers::ImportedSong& imported, const platform::FileIdentity& file) {
    imported.song->data.rows_per_beat = rows_per_beat_setting;
    replace_song(*imported.song);
    // After replace_song, which resets the muted tracks on an ordinary load. This only switches
    // tracks off; the others stay as replace_song left them.
    for (int track = 1; track <= kTracks; ++track) {
        if (imported.muted_tracks[track]) tracks.channel_on[track] = false;
    }
    // With its files forgotten, half a song has no file of its own, so a quick save asks for a
    // name.
    imported.result.ok() ? song_loaded_from(module_path, file) : forget_song_files();
}

}  // namespace

void q9m_file_loader() {
    base::trace("ILOADERS:q9m_file_loader");
    load_module({"q9m", " Q9M LOADER ", "MODULE", formats::read_q9m});
}

void q9t_file_loader() {
    base::trace("ILOADERS:q9t_file_loader");
    load_module({"q9t", " Q9T LOADER ", "TiNY MODULE", formats::read_q9t});
}

// Puts the same pattern into each target. The record of the song's files is left alone, so a quick
// save still goes to the song's own file and not to the pattern's. `load_flag` changes only at the
// end, after the last step that can refuse the file.
void q9p_file_loader() {
    base::trace("ILOADERS:q9p_file_loader");
    constexpr std::string_view kTitle = " Q9P LOADER ";
    const std::vector<int> targets = target_patterns();
    const auto file = read_chosen_file(kTitle);
    if (!file) return;

    const auto pattern = formats::read_q9p(file->bytes);
    end_playback_for(pattern.result());
    if (!pattern) return report(pattern.error(), kTitle);

    for (const int target : targets) formats::put_pattern(songdata, pattern_data, target, *pattern, module_path);
    undo_drop();
    init_buffers();
    if (!quick_file_command) reset_remembered_state();
    reset_player();
    load_flag = LoadFlag::loaded;
}

// The extension of `module_path` must belong to an importer. The description is shown before the
// song is taken, and the error is reported after it, so a message may concern a song that has
// already been replaced.
void foreign_song_loader() {
    base::trace("ILOADERS:foreign_song_loader");
    const importers::SongImporter& importer = *importers::find_song_importer(base::ExtOnly(module_path));
    const auto file = read_chosen_file(importer.title);
    if (!file) return;

    const importers::ImportedSong imported = import_song(importer, file->bytes);
    end_playback_for(imported.result);
    if (imported.description && wants_description()) show_description(*imported.description);
    if (imported.song) take_imported_song(imported, file->identity);
    report(imported.result.error, importer.title);
    load_flag = imported.result.load_flag();
}

}  // namespace tools
