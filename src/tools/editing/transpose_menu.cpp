// The menu of transpositions: the same eight for each of two scopes.
#include <string>
#include <utility>
#include <vector>

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "base/trace.hpp"
#include "tools/editing/scope_row.hpp"
#include "tools/transpose.hpp"
#include "ui/keyboard.hpp"
#include "ui/menu.hpp"
#include "workspace/attributes.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/texts.hpp"
#include "workspace/views/pattern_view.hpp"

namespace tools {
namespace {

using base::colors;
using namespace ui;
using namespace ui::glyph;
using workspace::on_dialog;

struct Interval {
    int step;
    tTRANSPOSE_TYPE direction;
};

// The position in this array settles both the text of an item and what it does, so reordering it
// changes the two together.
constexpr Interval kIntervals[] = {{1, ttTransposeUp},
                                   {engine::kNotesPerOctave, ttTransposeUp},
                                   {1, ttTransposeDown},
                                   {engine::kNotesPerOctave, ttTransposeDown}};

// A run of items: every interval for the same instruments.
struct Run {
    tTRANSPOSE_TYPE filter;
    const char* label[2];
};

// The order must match the legend, which draws its brackets from the top down in this order, and
// `perform`, which finds the filter by position.
constexpr Run kRuns[] = {{ttTransposeCurrentIns, {"CURRENT", "iNSTRUMENT"}},
                         {ttTransposeAllIns, {"ALL", "iNSTRUMENTS"}}};

// A group is both runs for one scope. A separator parts the two groups.
constexpr int kRunLength = std::size(kIntervals);
// Four intervals for two runs make 8 items. The upper group is thus items 1 to 8, the separator is
// 9, and the lower group is items 10 to 17.
constexpr int kGroupLength = kRunLength * std::size(kRuns);
constexpr int kSeparatorItem = kGroupLength + 1;
constexpr int kItemWidth = 48;
constexpr int kBarWidth = 14;

struct Group {
    int first_item;
    char first_hotkey;

    constexpr bool has(int item) const { return item >= first_item && item < first_item + kGroupLength; }
};

// The hotkeys count up from the first character, giving 1 to 8 above and A to H below.
constexpr Group kUpper{1, '1'}, kLower{kSeparatorItem + 1, 'A'};

// Tab switches between two pairs of scopes, each with a bar of its own.
struct Page {
    Scope upper;
    Scope lower;
    // Where the bar starts when this page is shown, counted from 1 through both groups and the
    // separator.
    int item = 1;
};

// These outlast the menu, so it opens again on the page and the item that were used last.
Page shown_page{Scope::pattern, Scope::song};
Page other_page{Scope::track, Scope::block};

bool is_available(Scope scope) { return scope != Scope::block || workspace::block_marking; }

void add_group(std::vector<std::string>& items, const Group& group, Scope scope) {
    // Only an available scope has its hotkeys marked. The items of a missing block stay in the
    // list without them, so that the numbers of the items do not shift.
    const std::string mark = is_available(scope) ? "~" : "";
    for (int index = 0; index < kGroupLength; ++index) {
        // The intervals repeat for each run: index 5 is interval 1 of the second run.
        const Interval& interval = kIntervals[index % kRunLength];
        items.push_back(" [" + mark + static_cast<char>(group.first_hotkey + index) + mark + "] " +
                        base::PadStrLeft(base::Num2Str(interval.step), 3) +
                        (interval.direction == ttTransposeUp ? " UP" : " DOWN"));
    }
}

std::vector<std::string> menu_items() {
    std::vector<std::string> items;
    add_group(items, kUpper, shown_page.upper);
    // The separator takes up an item number like any other line, which is why the lower group
    // starts one later.
    items.push_back(base::repeat(kDashedHorizontal, kItemWidth));
    add_group(items, kLower, shown_page.lower);
    return items;
}

// Beside a group: the brackets that name the instruments, and the box that names the scope.
void draw_legend(const ListMenu& menu, const Group& group, Scope scope) {
    constexpr char kBracket[] = {kTopRight, kDottedVertical, kDottedTeeRight, kBottomRight, '\0'};
    constexpr int kBoxOffset = 18, kBoxWidth = 11;

    const int x = menu.box().x1 + 1 + kBarWidth;
    const auto attr = [&](bool lit) {
        // An unavailable scope stays grey even while the bar is on it.
        return is_available(scope) ? caption_attr(focus_if(lit)) : on_dialog(colors.dialog_item_dis);
    };

    int first = group.first_item;
    for (const Run& run : kRuns) {
        // Lights one bracket at a time: in the upper group the second is lit for items 5 to 8.
        const Attr run_attr = attr(menu.curr_pos() >= first && menu.curr_pos() < first + kRunLength);
        const int y = menu.row_of(first);
        ShowVStr(x, y, kBracket, run_attr);
        ShowStr(x + 2, y + 1, run.label[0], run_attr);
        ShowStr(x + 2, y + 2, run.label[1], run_attr);
        first += kRunLength;
    }

    const bool lit = group.has(menu.curr_pos());
    const int left = x + kBoxOffset;
    // The box is three rows high and starts at the third item of its group, beside items 3 to 5 in
    // the upper one.
    const int top = menu.row_of(group.first_item + 2);
    Frame(left, top, left + kBoxWidth + 1, top + 2, attr(lit), "", attr(lit), lit ? kDoubleBorder : kSingleBorder,
          kNoShadow);
    ShowStr(left + 1, top + 1, base::CenterStr(scope_name(scope), kBoxWidth), attr(lit));
}

// Given to the menu as its `ext_proc`. Both legends are drawn each time, since a bar that moves
// from one group to the other changes the look of both.
void transpose__control_proc(const ListMenu& menu, Key) {
    base::trace("ZNKVEXTN:transpose__control_proc");
    draw_legend(menu, kUpper, shown_page.upper);
    draw_legend(menu, kLower, shown_page.lower);
}

MenuResult run_menu() {
    // The hint names the scopes of the hidden page, because that is where Tab leads. Tab is among
    // the terminating keys so that `TRANSPOSE` gets it and can swap the pages.
    const std::string context = workspace::key_hint(
        "TAB", std::string(scope_name(other_page.upper)) + '/' + std::string(scope_name(other_page.lower)));
    return Menu(menu_items(), {.title = " TRANSPOSE ",
                               .len = kItemWidth + 2,
                               .start = shown_page.item,
                               .context = context,
                               .terminate_keys = {kEsc, kEnter, kTab},
                               .show_scrollbar = false,
                               .colors = {.text_attr = on_dialog(colors.dialog_text)},
                               .fixed_len = kBarWidth,
                               .ext_proc = transpose__control_proc});
}

void perform(int item) {
    const bool upper = kUpper.has(item);
    const Scope scope = upper ? shown_page.upper : shown_page.lower;
    // Takes the item apart again as `add_group` put it together. Item 15 is in the lower group
    // with index 5: 5 % 4 is 1, an octave up, and 5 / 4 is 1, all instruments.
    const int index = item - (upper ? kUpper : kLower).first_item;
    const Interval& interval = kIntervals[index % kRunLength];

    Reach reach = reach_of(scope);
    // The view may have followed the song out of the pattern in which the block was marked.
    if (scope == Scope::block && workspace::tracing) {
        // Only the pattern is replaced. The tracks and lines of the block remain those that
        // `reach_of` gave.
        reach.first_pattern = reach.last_pattern = workspace::trace_block_pattern;
    }
    transpose_custom_area(interval.direction, kRuns[index / kRunLength].filter, reach.first_pattern, reach.last_pattern,
                          reach.area, interval.step);
}

}  // namespace

void TRANSPOSE() {
    base::trace("ZNKVEXTN:TRANSPOSE");
    for (;;) {
        // The menu is built anew on each round, as its items, legends and hint all depend on the
        // page shown.
        const MenuResult result = run_menu();
        // Typing "~" picks the first item without a hotkey.
        if (result.item == kSeparatorItem) continue;

        // Stored before the pages are swapped, so that the item stays with the page it belongs to.
        // Cancelling keeps it as well.
        shown_page.item = result.item;
        if (result.keystroke != kTab) {
            if (!result.cancelled()) perform(result.item);
            break;
        }
        // Swapping whole pages carries their remembered items along, so Tab twice returns to the
        // same item.
        std::swap(shown_page, other_page);
        keyboard_reset_buffer();
    }
    // Reached after cancelling too, since every way out of the loop leads here.
    workspace::refresh_views();
}

}  // namespace tools
