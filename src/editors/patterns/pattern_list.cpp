/*
 * Shows the patterns as a menu, once as a list to work in and once as a picker of the place for a
 * paste. Both go through `run_list`, which keeps the highlight in `pattern_list_pos`, so that the
 * list reopens on the same item after help or a file command. While the menu is open,
 * `pattern_list__proc` gets its keys and has the items read again after a key that the list acts
 * on. The signs for used and empty patterns are written into the song's stored names.
 */
#include "editors/patterns/pattern_list.hpp"

#include <algorithm>

#include "base/bytes.hpp"
#include "base/scope.hpp"
#include "editors/patterns/pattern_list_keys.hpp"
#include "editors/patterns/pattern_names.hpp"
#include "engine/current_song.hpp"
#include "engine/playback.hpp"
#include "formats/names.hpp"
#include "tools/file_commands.hpp"
#include "ui/keyboard.hpp"
#include "ui/menu.hpp"
#include "workspace/attributes.hpp"
#include "workspace/clipboard.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/file_state.hpp"
#include "workspace/help.hpp"
#include "workspace/marks.hpp"
#include "workspace/views/pattern_view.hpp"

namespace editors {
namespace {

using base::colors;
using namespace engine;
using namespace ui;
using namespace workspace;

constexpr char kEmptyMark = glyph::kSliderCell;
constexpr char kUsedMark = glyph::kSliderKnob;
constexpr int kPickerLines = 22;
constexpr int kCountersOffset = 13;

// Counted by `survey_patterns` and shown by `draw_counters`, so it is as recent as the last
// survey.
int used_pattern_count = 0;

// The names, with their list marks brought up to date.
std::vector<std::string> survey_patterns() {
    std::vector<std::string> names;
    used_pattern_count = 0;
    for (int pattern = 0; pattern < kPatterns; ++pattern) {
        const bool used = !base::is_data_empty(pattern_data[pattern]);
        used_pattern_count += used;
        // Set before the name is read, since the sign is a character of the name itself.
        set_list_mark(pattern, used ? kUsedMark : kEmptyMark);
        names.push_back(songdata.pattern_names[pattern].str());
    }
    return names;
}

void draw_counters(const Rect& box) {
    // Three characters hold any count up to 128, so the text keeps its length as the numbers
    // change.
    const auto count = [](int number) { return '`' + base::PadStrLeft(base::Num2Str(number), 3) + '`'; };
    ShowC3Str(box.x1 + kCountersOffset, box.y2,
              " [~USED~:" + count(used_pattern_count) + "/128] [~MARKED~:" + count(count_marked_patterns()) + "] ",
              on_dialog(colors.dialog_context_dis), on_dialog(colors.dialog_border), on_dialog(colors.dialog_context));
}

// The menu's positions count from 1, the patterns from 0.
void pattern_list__proc(ListMenu& menu, Key key) {
    const int pattern = menu.curr_pos() - 1;
    if (handle_pattern_list_key(key, pattern)) menu.set_items(survey_patterns());
    draw_counters(menu.box());
    // While a running song is being traced, the highlight does not change `current_pattern`.
    if (!tracing || play_status == isStopped) current_pattern = pattern;
    refresh_views();
}

void rename_pattern(int item, const std::string& name) {
    Name& stored = songdata.pattern_names[item - 1];
    // Blanks at the ends do not count as a change, so closing the input with the same name leaves
    // `song_untouched` alone.
    if (base::TrimStr(name) == base::TrimStr(stored.view())) return;
    // Cuts off what goes beyond the prefix and the longest description.
    stored = name.substr(0, kPatternPrefixLength + formats::kPatternDescriptionLength);
    song_untouched = false;
}

// Runs the list with the highlight on `pattern_list_pos`, and gives the key that ended it.
Key run_list(tMENU_SETTING setting) {
    // What both lists have in common is filled in here; the callers choose the title, the size,
    // the keys that end the menu and whether names can be edited.
    setting.len = Name::kCapacity;
    setting.start = pattern_list_pos;
    setting.selectable = Selectable::all;
    setting.cycle_moves = false;
    setting.ext_proc = pattern_list__proc;
    // The survey is made anew at each opening, so the names of a song just loaded are shown.
    const MenuResult result = Menu(survey_patterns(), std::move(setting));
    pattern_list_pos = result.item;
    return result.keystroke;
}

void run_file_command(Key key) {
    // The choice counts from 0: item 5 is handed on as 4. Both values apply just for the length of
    // the command.
    const base::ScopedValue choice(pattern_list_choice, pattern_list_pos - 1);
    const base::ScopedValue quick(quick_file_command, key == kShiftF3);
    // Loading may reset the remembered positions.
    const base::ScopedValue highlighted(pattern_list_pos);
    if (key == kF2 || key == kCtrlS) {
        tools::FILE_save("q9p");
    } else {
        tools::FILE_open(tools::kPatternMasks);
    }
}

}  // namespace

void PATTERN_LIST(int item) {
    pattern_list_pos = item;
    // After help or a file command the list opens again. A quit confirmed in between ends the
    // loop.
    while (!quit_program) {
        const Key key = run_list({.title = " PATTERN LiST ",
                                  .lines = geometry.pattern_rows_visible + 4,
                                  .terminate_keys = {kEsc, kEnter, kF1, kF2, kCtrlS, kF3, kCtrlL, kShiftF3},
                                  .highlight_chars = 1,
                                  .edit_contents = rename_pattern,
                                  .edit_pos = kPatternPrefixLength});
        if (key == kEsc) break;
        key == kF1 ? Help("pattern_list") : run_file_command(key);
    }
    // The signs are set back to empty as the list closes, so the names do not carry them on.
    // `set_list_mark` does not touch `song_untouched`, so looking at the list does not count as a
    // change to the song.
    for (int pattern = 0; pattern < kPatterns; ++pattern) set_list_mark(pattern, kEmptyMark);
}

std::optional<int> PATTERN_LIST_alt(int item) {
    if (!clipboard.holds_events()) return std::nullopt;
    // Indexed by the distance from `objNote`, so the order here must follow that of the object
    // types.
    constexpr const char* kObjectNames[] = {"NOTE", "iNSTRUMENT", "1ST EFFECT", "2ND EFFECT",
                                            "LiNE", "TRACK",      "PATTERN",    "BLOCK"};
    pattern_list_pos = item;
    // Esc and Enter leave the loop; F1 shows the help and returns to the item last highlighted.
    for (;;) {
        const std::string object = kObjectNames[clipboard.object_type - objNote];
        const Key key = run_list({.title = " PATTERN LiST | PASTE \"" + object + "\" ",
                                  .lines = kPickerLines,
                                  .terminate_keys = {kEsc, kEnter, kF1}});
        if (key == kEsc) return std::nullopt;
        if (key == kEnter) return pattern_list_pos;
        Help("pattern_list");
    }
}

}  // namespace editors
