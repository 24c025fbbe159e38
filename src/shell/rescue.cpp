/*
 * Writes the unsaved song to a new file when the program is ended from outside. The end handler
 * checks for changes, packs the song into bytes once, then tries the song's directory and after it
 * the home directory, going through numbered names in each until one is free. The song in memory
 * is left as it was, so the same work can also be done while the tracker goes on running.
 */
#include "shell/rescue.hpp"

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "base/paths.hpp"
#include "base/scope.hpp"
#include "engine/clock.hpp"
#include "engine/current_song.hpp"
#include "formats/module.hpp"
#include "platform/console.hpp"
#include "platform/ending.hpp"
#include "platform/files.hpp"
#include "tools/files/song_files.hpp"
#include "workspace/change_watch.hpp"

namespace shell {
namespace {

using platform::NewFileResult;

constexpr int kMostRescueCopies = 999;
constexpr std::size_t kLongestFileName = 255;
constexpr std::string_view kUnnamedSong = "noname";

// The name is cut where it would grow too long, but not inside a character.
std::string shortened_to(std::string name, std::size_t most) {
    if (name.size() <= most) return name;
    // Sizes are in bytes, and in UTF-8 the bytes after a character's first have the form 10xxxxxx.
    // If the first byte to be dropped is one of these, the cut moves back to the start of its
    // character. "abcé" has five bytes; cut to 4 it would split the "é", so "abc" is returned.
    std::size_t end = most;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

std::vector<std::string> rescue_directories(const std::string& song_file) {
    std::vector<std::string> directories{platform::absolute_directory(base::PathOnly(song_file))};
    const std::string home = platform::home_directory();
    if (!home.empty() && home != directories.front()) directories.push_back(home);
    return directories;
}

// As a save writes it, and without touching the song.
base::Bytes song_as_module() {
    // Packing writes into the live song's flags, and this puts the old value back on return. The
    // copy below must be taken after the packing, or it would lack the packed flags.
    const base::ScopedValue song_flags(engine::songdata.song_flags);
    engine::pack_song_flags();
    const auto data = std::make_unique<engine::tFIXED_SONGDATA>(engine::songdata);
    // These two values are kept outside `songdata`, so they are filled in by hand, and in the copy
    // alone.
    data->rows_per_beat = engine::rows_per_beat_setting;
    data->tempo_finetune = engine::timer_rate_shift;
    return formats::write_q9m(*data, engine::pattern_data);
}

// Into the first name that is free, named on the console. Where the directory takes no file, why not.
std::variant<std::string, NewFileResult> write_into(const std::string& directory, const std::string& song_file,
                                                    const base::Bytes& bytes) {
    for (int attempt = 1; attempt <= kMostRescueCopies; ++attempt) {
        // Joined without a separator, so the directory has to end in one.
        const std::string path = directory + rescue_name(song_file, attempt);
        // Said even by an end that cuts the handler short once the copy has its name, and so made harmless here.
        const std::string rescued = "Unsaved changes rescued to " + base::printable_host_text(path);
        platform::SavingTheWork saving(rescued);
        // A taken name leads to the next attempt. The other failures give up this directory at
        // once, since another name would not help.
        switch (const NewFileResult result =
                    platform::save_new_file(path, bytes, song_file, tools::known_access(song_file))) {
        case NewFileResult::saved: saving.say_saved(); return path;
        case NewFileResult::name_taken: break;
        case NewFileResult::cannot_create:
        case NewFileResult::disk_full: return result;
        }
    }
    return NewFileResult::name_taken;
}

// What the status box's disk shows, which learns of a window's changes only as it closes.
bool changed_outside_windows() { return !engine::song_untouched || engine::calc_order_crc() != engine::order_crc; }

}  // namespace

// Asks the cheaper question first; the windows are consulted if nothing has changed outside them.
bool song_has_unsaved_changes() { return changed_outside_windows() || workspace::ChangeWatch::any_sees_change(); }

bool may_have_unsaved_changes() { return changed_outside_windows() || workspace::ChangeWatch::any_open(); }

void rescue_at_an_end(bool on) {
    // Switching off clears both the handler and the work that goes with it, so no later end tries
    // to write a copy.
    if (!on) {
        platform::set_end_handler(nullptr);
        platform::set_end_work(nullptr, {});
        return;
    }
    // Takes the quick test rather than the exact one, so an open window counts as possible work.
    // The handler itself still makes the exact test and may find nothing to write.
    platform::set_end_work(may_have_unsaved_changes,
                           "The unsaved changes could not be rescued: the time to end ran out before the copy was "
                           "written.");
    platform::set_end_handler([] { write_rescue_copy(); });
}

std::string rescue_name(std::string_view song_file, int attempt) {
    std::string name = base::NameOnly(song_file);
    if (name.empty()) name = kUnnamedSong;
    // The ending is built first and the name gets what remains, so shortening cannot make two
    // attempts alike. ".rescued-2.q9m" has 14 bytes, which leaves 241 of the 255 for the name.
    const std::string ending = (attempt > 1 ? ".rescued-" + std::to_string(attempt) : ".rescued") + ".q9m";
    return shortened_to(name, kLongestFileName - ending.size()) + ending;
}

std::optional<std::string> write_rescue_copy() {
    // An empty result has two meanings: nothing to rescue, as here, or a failure, which is
    // reported on the way out.
    if (!song_has_unsaved_changes()) return std::nullopt;
    const std::string song_file = tools::newest_song_file();
    const base::Bytes bytes = song_as_module();
    bool ran_out_of_room = false;
    for (const std::string& directory : rescue_directories(song_file)) {
        const auto written = write_into(directory, song_file, bytes);
        if (const std::string* path = std::get_if<std::string>(&written)) return *path;
        // One full disk among the directories is enough to choose the message about room, even if
        // another directory failed for a different reason.
        ran_out_of_room |= std::get<NewFileResult>(written) == NewFileResult::disk_full;
    }
    platform::report_problem(ran_out_of_room ? "The unsaved changes could not be rescued: the disk is full, or the "
                                               "copy is larger than a limit on files allows."
                                             : "The unsaved changes could not be rescued: no directory took the file.");
    return std::nullopt;
}

}  // namespace shell
