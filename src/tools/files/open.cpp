// The open command: the choice of a file, and all that follows its loader.
#include "base/paths.hpp"
#include "base/scope.hpp"
#include "base/strings.hpp"
#include "base/trace.hpp"
#include "browsers/audition.hpp"
#include "engine/current_song.hpp"
#include "engine/playback.hpp"
#include "engine/tracks.hpp"
#include "formats/names.hpp"
#include "tools/file_commands.hpp"
#include "tools/files/file_types.hpp"
#include "tools/files/song_files.hpp"
#include "tools/unsaved_changes.hpp"
#include "ui/dialog.hpp"
#include "ui/file_selector.hpp"
#include "ui/keyboard.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/file_state.hpp"
#include "workspace/macro_editor_state.hpp"
#include "workspace/texts.hpp"
#include "workspace/views/pattern_view.hpp"

namespace tools {
namespace {

using namespace engine;
using namespace workspace;
using formats::LoadFlag;

// The last choice among one kind of file, which a quick load repeats.
struct Choice {
    std::string& path;
    ui::FselectMemory selector = {};
    bool shift_alone = false;
};

Choice module_choice{module_path};
Choice instrument_choice{instrument_path};

// Puts a choice back as it was unless `keep` is called: a file that loads nothing moves no name. F2 then offers the
// one before, a quick load repeats it, and a refused or damaged file is not the one that a save goes to.
class TentativeChoice {
public:
    explicit TentativeChoice(Choice& choice) : choice_(choice), path_(choice.path), shift_alone_(choice.shift_alone) {}
    ~TentativeChoice() {
        if (kept_) return;
        choice_.path = path_;
        choice_.shift_alone = shift_alone_;
    }
    TentativeChoice(const TentativeChoice&) = delete;
    TentativeChoice& operator=(const TentativeChoice&) = delete;

    void keep() { kept_ = true; }

private:
    Choice& choice_;
    std::string path_;
    bool shift_alone_;
    bool kept_ = false;
};

bool offers_instruments(std::string_view masks) {
    const std::string extension = base::ExtOnly(masks.substr(0, masks.find('$')));
    return holds_instruments(find_file_type(extension)->content);
}

bool choose_file(std::string_view masks, Choice& choice, const ui::FselectHook& hook = {}) {
    if (ui::quit_program) return false;
    // Quick: the last file again, whatever its kind, even a song from the pattern list, which the question about
    // unsaved changes guards.
    if (quick_file_command) return true;
    const ui::FselectResult chosen = ui::Fselect(masks, choice.selector, hook);
    if (chosen.cancelled()) return false;
    choice.path = chosen.path;
    choice.shift_alone = chosen.shift_held && !chosen.ctrl_held && !chosen.alt_held;
    return true;
}

// What the file is for, by its extension alone. Nothing if that is unknown.
std::optional<Content> call_loader(const Choice& choice, WholeBank whole_bank) {
    load_flag = LoadFlag::untouched;
    const FileType* type = find_file_type(base::ExtOnly(choice.path));
    if (!type) return std::nullopt;

    draw_track_markers();
    const base::ScopedValue frozen(track_markers_active, true);
    type->load({.bank_allowed = whole_bank == WholeBank::allowed, .shift_alone = choice.shift_alone});
    return type->content;
}

// Other programs' names may hold anything, our own symbols and colour markup included.
void filter_names() {
    songdata.song_name = showable(songdata.song_name.view());
    songdata.composer = showable(songdata.composer.view());
    for (int i = 1; i <= kInstruments; ++i) {
        const std::string text = base::DeleteChar(instrument_description(songdata, i), '~');
        set_instrument_description(songdata, i, showable(text.substr(0, formats::kInstrumentDescriptionLength)));
    }
}

void open_instruments(std::string_view masks, WholeBank whole_bank) {
    TentativeChoice tentative(instrument_choice);
    while (choose_file(masks, instrument_choice, browsers::fselect_external_proc)) {
        const auto content = call_loader(instrument_choice, whole_bank);
        if (load_flag == LoadFlag::loaded) {
            tentative.keep();
            filter_names();
            song_untouched = false;
            return;
        }
        if (content != Content::foreign_bank || quick_file_command) return;
    }
}

// Whether the question before unsaved work is replaced is still to come.
enum class Question { due, asked };

void open_song_or_pattern(std::string_view masks, Question question);

// A pattern replaces only what the musician has pointed at, and is not asked about.
bool may_replace_song(const Choice& choice) {
    const FileType* type = find_file_type(base::ExtOnly(choice.path));
    if (!type || type->content != Content::song) return true;
    return may_lose_unsaved_changes("SONG", " " + base::UpperSmallI(type->extension) + " LOADER ");
}

void recover_from_lost_song(const std::string& previous_file) {
    constexpr std::string_view kTitle = " PATTERN EDiTOR ";
    constexpr int kNope = 2;
    const std::string error = "THERE WAS AN ERROR WHiLE LOADiNG NEW MODULE$";
    song_untouched = false;  // no file holds what was read of it
    refresh_views();

    if (previous_file.empty() || previous_file == module_path) {
        if (ui::Dialog(error + "DO YOU WiSH TO CONTiNUE?$", "~Y~UP$~N~OPE$", kTitle).chose(kNope)) {
            init_songdata();
            forget_song_path();
        }
    } else if (ui::ask_yes_no(error + "DO YOU WiSH TO RELOAD PREViOUS?$", kTitle)) {
        const base::ScopedValue quick(quick_file_command, true);
        const std::string failed_file = module_path;
        module_path = previous_file;
        open_song_or_pattern(kModuleMasks, Question::asked);
        // What was read of the failed file is still in memory, and in neither file.
        if (load_flag == LoadFlag::untouched) module_path = failed_file;
    }
}

void open_song_or_pattern(std::string_view masks, Question question) {
    const bool was_playing = play_status == isPlaying;
    const std::string previous_file = newest_song_file();
    TentativeChoice tentative(module_choice);
    if (!choose_file(masks, module_choice)) return;
    if (question == Question::due && !may_replace_song(module_choice)) return;

    const auto content = call_loader(module_choice, WholeBank::refused);
    if (load_flag == LoadFlag::untouched) return;
    tentative.keep();  // even for half a song, which F2 names after the file that it came from
    const bool plays_on = was_playing && module_choice.shift_alone && !quick_file_command;
    const bool keeps_position = quick_file_command ? base::config.keep_position : plays_on && tracing;

    filter_names();
    if (load_flag == LoadFlag::song_lost) {
        recover_from_lost_song(previous_file);
    } else if (content == Content::pattern) {
        song_untouched = false;
    } else {
        mark_song_untouched();
        if (!keeps_position) POSITIONS_reset();
    }

    if (plays_on) start_playing();
}

}  // namespace

void FILE_open(std::string_view masks, WholeBank whole_bank) {
    base::trace("ZNKVEXTN:FILE_open");
    offers_instruments(masks) ? open_instruments(masks, whole_bank) : open_song_or_pattern(masks, Question::due);
    load_av_macros_only = false;
    instrument_played = {};
    refresh_views();
}

}  // namespace tools
