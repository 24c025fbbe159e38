// The save command: the name, the question before a file is overwritten, and the writing.
#include <memory>
#include <optional>

#include "base/paths.hpp"
#include "base/strings.hpp"
#include "base/trace.hpp"
#include "engine/clock.hpp"
#include "engine/current_song.hpp"
#include "platform/ending.hpp"
#include "platform/files.hpp"
#include "platform/machine.hpp"
#include "tools/file_commands.hpp"
#include "tools/files/editable_path.hpp"
#include "tools/files/file_types.hpp"
#include "tools/files/packing.hpp"
#include "tools/files/song_files.hpp"
#include "ui/dialog.hpp"
#include "ui/file_selector.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/file_state.hpp"
#include "workspace/pattern_cursor.hpp"
#include "workspace/texts.hpp"

namespace tools {
namespace {

using namespace workspace;
using platform::SaveResult;

constexpr int kLongestPath = 4096;

// Apart from those of the open command.
ui::FselectMemory module_selector;
ui::FselectMemory instrument_selector;

std::string& last_path(const FileType& type) { return holds_instruments(type.content) ? instrument_path : module_path; }

std::string saver_title(const FileType& type) { return " " + base::UpperSmallI(type.extension) + " SAVER "; }

// An extension that differs only in its case stays: on this host another case would be another file.
std::string with_extension(const std::string& path, const FileType& type) {
    if (path.empty() || base::ExtOnly(path) == type.extension) return path;
    return base::PathOnly(path) + base::NameOnly(path) + '.' + std::string(type.extension);
}

std::string default_name(const FileType& type) {
    const std::string& directory = base::config.*type.saver->default_path;
    if (type.content == Content::instrument && base::config.alt_ins_name) {
        return with_extension(directory + "instr" + base::PadStrLeft(base::Num2Str(current_instrument), 3, '0'), type);
    }
    const std::string last = with_extension(last_path(type), type);
    return directory.empty() ? last : directory + base::NameWithExt(last);
}

ui::InputResult name_dialog(const FileType& type, const std::string& offered) {
    const EditablePath editable(offered);
    ui::InputField field{.text = editable.text(), .max_len = kLongestPath, .setting = EditablePath::input_setting()};
    field.setting.terminate_keys.push_back(ui::kTab);

    const std::string hint = key_hint("TAB", "FiLE SELECTOR");
    ui::InputResult typed =
        ui::InputDialog("{PATH}[FiLENAME] EXTENSiON iS SET TO \"" + base::UpperSmallI(type.extension) + "\"$", field,
                        " SAVE FiLE ", {.context = hint, .center_text = false});
    typed.text = editable.path_of(typed.text);
    return typed;
}

// Nothing if the musician gives up.
std::optional<std::string> ask_for_path(const FileType& type, const std::string& offered) {
    ui::FselectMemory& selector = holds_instruments(type.content) ? instrument_selector : module_selector;
    for (;;) {
        const ui::InputResult typed = name_dialog(type, offered);
        if (typed.keystroke != ui::kTab) {
            if (typed.keystroke == ui::kEsc || base::NameOnly(typed.text).empty()) return std::nullopt;
            return with_extension(typed.text, type);
        }
        const ui::FselectResult chosen = ui::Fselect("*." + std::string(type.extension) + '$', selector);
        if (!chosen.cancelled()) return chosen.path;
    }
}

// As the buttons are numbered.
enum class Answer { overwrite = 1, rename, cancel };

Answer ask_about(const FileType& type, const std::string& path, std::string_view why, Answer preselected) {
    constexpr int kRestOfDialog = 56;
    const std::string name =
        base::ShortenStrMiddle(base::displayable(base::NameWithExt(path)), ui::geometry.hard_maxcol - kRestOfDialog);
    const ui::DialogResult result =
        ui::Dialog("FiLE \"" + name + "\" " + std::string(why) + "$", "~O~VERWRiTE$~R~ENAME$~C~ANCEL$",
                   saver_title(type), static_cast<int>(preselected));
    return result.cancelled() ? Answer::cancel : static_cast<Answer>(result.button);
}

enum class Save { named, quick };

// A save that was given a name asks before it replaces any file. A quick one is meant to ask nothing, so it asks only
// where the file may hold work that is in no other, says why, and Enter alone keeps the file. Where that is the song's
// own file and it has changed since, both ask the same: whichever way the musician came to it, Enter keeps it.
Answer ask_before_overwriting(const FileType& type, const std::string& path, Save how) {
    switch (doubt_about_overwriting(path)) {
    case Doubt::changed_since_loaded: return ask_about(type, path, "HAS CHANGED SiNCE iT WAS LOADED", Answer::cancel);
    case Doubt::changed_since_saved: return ask_about(type, path, "HAS CHANGED SiNCE iT WAS SAVED", Answer::cancel);
    case Doubt::not_the_songs:
        if (how == Save::quick)
            return ask_about(type, path, "ALREADY EXiSTS AND iS NOT THiS SONG'S FiLE", Answer::cancel);
        break;
    case Doubt::none:
        if (how == Save::quick || !platform::file_exists(path)) return Answer::overwrite;
        break;
    }
    return ask_about(type, path, "ALREADY EXiSTS iN DESTiNATiON DiRECTORY", Answer::overwrite);
}

// The song's own file, whatever file was chosen since: a pattern or a bank loaded into the song moves it no more than
// a file that was refused. Nothing for a song that is in no file, or for a save that is to ask.
std::optional<std::string> quick_target(const FileType& type) {
    const std::string song_file = newest_song_file();
    if (!quick_file_command || type.content != Content::song || song_file.empty()) return std::nullopt;
    return with_extension(song_file, type);
}

// Asks for a name until the musician has one that may be written, or gives up.
std::optional<std::string> ask_for_target(const FileType& type, std::string offered) {
    for (;;) {
        const auto path = ask_for_path(type, offered);
        if (!path) return std::nullopt;
        switch (ask_before_overwriting(type, *path, Save::named)) {
        case Answer::overwrite: return path;
        case Answer::rename: offered = *path; break;
        case Answer::cancel: return std::nullopt;
        }
    }
}

std::optional<std::string> choose_target(const FileType& type) {
    const auto own = quick_target(type);
    if (!own) return ask_for_target(type, default_name(type));
    switch (ask_before_overwriting(type, *own, Save::quick)) {
    case Answer::overwrite: return own;
    case Answer::rename: return ask_for_target(type, *own);
    case Answer::cancel: break;
    }
    return std::nullopt;
}

// The engine and the editors work from copies of these.
void bring_record_up_to_date() {
    engine::pack_song_flags();
    engine::songdata.rows_per_beat = engine::rows_per_beat_setting;
    engine::songdata.tempo_finetune = engine::timer_rate_shift;
}

std::unique_ptr<Snapshot> take_snapshot() {
    // Fresh memory costs several times as much as the copy into it.
    auto snapshot = [] {
        const platform::ProcessorReleased released;
        return std::make_unique<Snapshot>();
    }();
    snapshot->song.data = engine::songdata;
    engine::copy_patterns(engine::pattern_data, snapshot->song.patterns);
    snapshot->pattern = pattern_list_choice.value_or(current_pattern);
    snapshot->instrument = current_instrument;
    return snapshot;
}

SaveResult write_file(const FileType& type, const std::string& path) {
    auto snapshot = take_snapshot();
    base::Bytes bytes;
    Packing packing(Packing::Direction::compress, type.extension, type.saver->subject);
    packing.run([&](const formats::ProgressCallback& progress) {
        bytes = type.saver->write(*snapshot, progress);
        snapshot.reset();  // giving megabytes back takes time too
    });

    // From the moment that the file holds the whole song, an end does not say that its changes were lost.
    std::optional<platform::SavingTheWork> whole_song;
    if (type.content == Content::song) whole_song.emplace();
    const SaveResult result = platform::save_file(path, bytes, known_access(path));
    // A song's save shows in the status box; only the window can tell of a bank's.
    if (result == SaveResult::saved && type.content == Content::bank) packing.show_complete();
    return result;
}

void save(const FileType& type, const std::string& path) {
    base::trace(type.saver->trace_step);
    const bool whole_song = type.content == Content::song;
    if (whole_song) bring_record_up_to_date();

    switch (write_file(type, path)) {
    case SaveResult::saved:
        if (!whole_song) break;
        // At once, so that only a write in the same moment could pass for ours.
        song_saved_to(path, platform::file_identity(path));
        engine::mark_song_untouched();
        // The timer keys work during a save, too late for the file.
        if (engine::timer_rate_shift != engine::songdata.tempo_finetune) engine::song_untouched = false;
        break;
    case SaveResult::cannot_create:
        ui::show_message("ERROR WRiTiNG DATA - DiSK ERROR?$SAViNG STOPPED$", saver_title(type));
        break;
    case SaveResult::disk_full:
        ui::show_message("ERROR WRiTiNG DATA - DiSK FULL?$SAViNG STOPPED$", saver_title(type));
        break;
    }
}

}  // namespace

void FILE_save(std::string_view extension) {
    base::trace("ZNKVEXTN:FILE_save");
    const FileType& type = *find_file_type(extension);
    const auto path = choose_target(type);
    if (!path) return;
    last_path(type) = *path;
    save(type, *path);
}

}  // namespace tools
