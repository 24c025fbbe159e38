#include "editors/patterns/pattern_list.hpp"

#include <algorithm>

#include "base/bytes.hpp"
#include "base/scope.hpp"
#include "editors/patterns/copy_paste.hpp"
#include "editors/patterns/pattern_names.hpp"
#include "engine/current_song.hpp"
#include "engine/playback.hpp"
#include "formats/names.hpp"
#include "tools/file_commands.hpp"
#include "ui/keyboard.hpp"
#include "ui/menu.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/file_state.hpp"
#include "workspace/help.hpp"
#include "workspace/marks.hpp"
#include "workspace/undo.hpp"
#include "workspace/views/pattern_view.hpp"

namespace editors {
namespace {

using base::colors;
using namespace engine;
using namespace ui;
using namespace workspace;

constexpr char kEmptyMark = glyph::kSliderCell;
constexpr char kUsedMark = glyph::kSliderKnob;
constexpr int kLastPattern = kPatterns - 1;
constexpr int kPickerLines = 22;
constexpr int kCountersOffset = 13;

int used_pattern_count = 0;

// Changing patterns

void set_marked(int pattern, bool marked) { marked ? mark_pattern(pattern) : unmark_pattern(pattern); }

void handle_space(int pattern) {
    if (!ctrl_pressed()) return set_marked(pattern, !is_pattern_marked(pattern));
    for (int other = 0; other < kPatterns; ++other) set_marked(other, shift_pressed() && !is_pattern_marked(other));
}

std::vector<int> marked_patterns() {
    std::vector<int> marked;
    for (int pattern = 0; pattern < kPatterns; ++pattern) {
        if (is_pattern_marked(pattern)) marked.push_back(pattern);
    }
    return marked;
}

void paste_pattern(Key key, int pattern) {
    if (clipboard.object_type != objPattern) return;
    if (key != kAltV) paste_object_alt(pattern);
    if (key != kCtrlV || !shift_pressed()) set_pattern_name_tail(pattern, clipboard.pattern_name.view());
}

void clear_patterns(const std::vector<int>& patterns) {
    for (const int pattern : patterns) {
        whole_pattern().for_each([&](int track, int line) { put_chunk(pattern, line, track, {}); });
    }
}

void swap_events(int a, int b) {
    std::swap(pattern_data[a], pattern_data[b]);
    song_untouched = false;
    undo_drop();
}

void swap_descriptions(int a, int b) {
    const std::string tail = pattern_name_tail(a);
    set_pattern_name_tail(a, pattern_name_tail(b));
    set_pattern_name_tail(b, tail);
}

void swap_marked_patterns() {
    const std::vector<int> marked = marked_patterns();
    if (marked.size() != 2) return;
    swap_events(marked[0], marked[1]);
    if (shift_pressed()) swap_descriptions(marked[0], marked[1]);
}

/// Empties one pattern and moves it to another place; those in between close up, each with its mark and description.
void move_empty_pattern(int from, int to) {
    base::zero(pattern_data[from]);
    songdata.pattern_names[from] = pattern_name_prefix(from);
    song_untouched = false;
    undo_drop();

    const int step = to > from ? +1 : -1;
    for (int gap = from; gap != to; gap += step) {
        swap_events(gap, gap + step);
        swap_descriptions(gap, gap + step);
        set_marked(gap, is_pattern_marked(gap + step));
        unmark_pattern(gap + step);
    }
}

/// False for a key that changes nothing in the list.
bool handle_key(Key key, int pattern) {
    switch (key) {
    case kSpace: handle_space(pattern); break;
    case kCtrlC:
    case kAltC: copy_object(objPattern, pattern); break;
    case kCtrlV:
    case kAltV:
    case kAltP: paste_pattern(key, pattern); break;
    case kCtrlN: clear_patterns(shift_pressed() ? marked_patterns() : std::vector{pattern}); break;
    case kCtrlW: swap_marked_patterns(); break;
    case kIns:
    case kNum0:
        if (shift_pressed()) move_empty_pattern(kLastPattern, pattern);
        break;
    case kDel:
    case kNumDot:
        if (shift_pressed()) move_empty_pattern(pattern, kLastPattern);
        break;
    default: return false;
    }
    return true;
}

// The window

/// The names, with their list marks brought up to date.
std::vector<std::string> survey_patterns() {
    std::vector<std::string> names;
    used_pattern_count = 0;
    for (int pattern = 0; pattern < kPatterns; ++pattern) {
        const bool used = !base::is_data_empty(pattern_data[pattern]);
        used_pattern_count += used;
        set_list_mark(pattern, used ? kUsedMark : kEmptyMark);
        names.push_back(songdata.pattern_names[pattern].str());
    }
    return names;
}

void draw_counters(const Rect& box) {
    const auto count = [](int number) { return '`' + base::PadStrLeft(base::Num2Str(number), 3) + '`'; };
    ShowC3Str(box.x1 + kCountersOffset, box.y2,
              " [~USED~:" + count(used_pattern_count) + "/128] [~MARKED~:" + count(count_marked_patterns()) + "] ",
              colors.dialog_background + colors.dialog_context_dis, colors.dialog_background + colors.dialog_border,
              colors.dialog_background + colors.dialog_context);
}

void pattern_list__proc(ListMenu& menu, Key key) {
    const int pattern = menu.curr_pos() - 1;
    if (handle_key(key, pattern)) menu.set_items(survey_patterns());
    draw_counters(menu.box());
    if (!tracing || play_status == isStopped) current_pattern = pattern;
    refresh_views();
}

void rename_pattern(int item, const std::string& name) {
    Name& stored = songdata.pattern_names[item - 1];
    if (base::TrimStr(name) == base::TrimStr(stored.view())) return;
    stored = name.substr(0, kPatternPrefixLength + formats::kPatternDescriptionLength);
    song_untouched = false;
}

/// Runs the list with the highlight on `pattern_list_pos`, and gives the key that ended it.
Key run_list(MenuSetting setting) {
    setting.len = Name::kCapacity;
    setting.start = pattern_list_pos;
    setting.selectable = Selectable::all;
    setting.cycle_moves = false;
    setting.ext_proc = pattern_list__proc;
    const MenuResult result = Menu(survey_patterns(), std::move(setting));
    pattern_list_pos = result.item;
    return result.keystroke;
}

void run_file_command(Key key) {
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
    for (int pattern = 0; pattern < kPatterns; ++pattern) set_list_mark(pattern, kEmptyMark);
}

std::optional<int> PATTERN_LIST_alt(int item) {
    if (!clipboard.holds_events()) return std::nullopt;
    constexpr const char* kObjectNames[] = {"NOTE", "iNSTRUMENT", "1ST EFFECT", "2ND EFFECT",
                                            "LiNE", "TRACK",      "PATTERN",    "BLOCK"};
    pattern_list_pos = item;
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
