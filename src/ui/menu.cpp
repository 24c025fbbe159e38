// A list's bar and keys. Its drawing is in menu_drawing.cpp.
#include "ui/menu.hpp"

#include <algorithm>
#include <utility>

#include "base/scope.hpp"
#include "base/trace.hpp"
#include "engine/idle.hpp"
#include "ui/keyboard.hpp"
#include "ui/line_editor.hpp"
#include "ui/markup.hpp"

namespace ui {
namespace {

constexpr int kUpwards = -1;
constexpr int kDownwards = +1;

// Names must not gain markup.
constexpr auto kNameChars = kAllChars.without("`~\x7F");

}  // namespace

tMENU_SETTING side_by_side_setting() {
    return {.cycle_moves = false,
            .terminate_keys = {kEsc, kEnter, kTab, kLeft, kRight, kCtrlO, kF1, kShiftTab},
            .drop_repeats = true,
            .shadow_enabled = false,
            .frame_type = kSingleBorder,
            .colors = {.frame_attr = base::colors.dialog_background + base::colors.dialog_text}};
}

ListMenu::ListMenu(std::vector<std::string> items, tMENU_SETTING setting)
    : items_(std::move(items)), setting_(std::move(setting)) {
    // Zero lines means room for the topic and every item.
    if (setting_.lines == 0) setting_.lines = static_cast<int>(setting_.topic.size()) + count();
    find_selectable_items();
    place_box();
    // An empty list must stop here, since the clamp below needs a count of at least 1.
    if (items_.empty()) return;

    // The bar starts on the first selectable item from `start` on, or else on the very first.
    const auto start = selectable_.begin() + std::clamp(setting_.start, 1, count()) - 1;
    const auto found = std::find(start, selectable_.end(), true);
    go_to_end(kUpwards);
    if (found != selectable_.end()) move_bar(static_cast<int>(found - selectable_.begin()) + 1);
}

void ListMenu::find_selectable_items() {
    for (const std::string& text : items_) {
        const bool marked = hotkey_of(text) != kNoHotkey;
        selectable_.push_back(setting_.selectable != Selectable::all &&
                              marked == (setting_.selectable == Selectable::marked));
    }
    // `len` allows for the two marks of a hotkey, which take no cells.
    padded_len_ = setting_.len - 2;
    // `Selectable::all` has let nothing through so far, and neither has a list without a matching
    // item. Both now get every item, so the bar has a place to stand.
    if (std::find(selectable_.begin(), selectable_.end(), true) == selectable_.end()) {
        selectable_.flip();
        padded_len_ = setting_.len;
    }
}

MenuResult ListMenu::run() {
    base::trace("DIALOGIO:Menu");
    if (items_.empty()) return {};

    const base::ScopedValue hook(engine::window_refresh_hook);
    // The new hook captures `this`, so it must not outlast the list; `hook` lives until run()
    // returns.
    if (setting_.realtime_ext_proc) engine::window_refresh_hook = [this] { setting_.realtime_ext_proc(*this); };

    HideCursor();
    draw();
    if (setting_.ext_proc) setting_.ext_proc(*this, kNoKey);
    for (;;) {
        const Key key = getkey();
        const bool done = handle_key(key);
        refresh();
        // The callback comes after the key has taken effect, the last key included, so it sees the
        // bar's new place.
        if (setting_.ext_proc) setting_.ext_proc(*this, key);
        if (setting_.drop_repeats) keyboard_reset_buffer_alt();
        if (done) return {bar_, key};
    }
}

void ListMenu::set_items(std::vector<std::string> items) {
    // `selectable_` and the bar are not worked out anew, so the count must stay: surplus items are
    // dropped, missing ones become empty.
    items.resize(items_.size());
    items_ = std::move(items);
    refresh();
}

int ListMenu::list_lines() const { return setting_.lines - static_cast<int>(setting_.topic.size()); }

int ListMenu::page_length() const { return std::max(std::min(list_lines(), count()), 1); }

int ListMenu::last_visible() const { return std::min(page_ + page_length() - 1, count()); }

// The page follows the bar as little as it can.
void ListMenu::move_bar(int number) {
    bar_ = number;
    // With 5 items to a page, going from 1 to 8 makes the page start at 4.
    page_ = std::clamp(page_, bar_ - page_length() + 1, bar_);
}

bool ListMenu::step(int direction) {
    for (int number = bar_ + direction; number >= 1 && number <= count(); number += direction) {
        if (!can_select(number)) continue;
        move_bar(number);
        return true;
    }
    return false;
}

void ListMenu::step_or_wrap(int direction) {
    if (!step(direction) && setting_.cycle_moves) go_to_end(-direction);
}

void ListMenu::go_to_end(int direction) {
    // Going to the outermost item first scrolls there, so a heading above the first selectable
    // item comes into view if the page has room.
    move_bar(direction == kUpwards ? 1 : count());
    if (!can_select(bar_)) step(-direction);
}

// Moves the bar to the anchor if that lies at most `reach` items ahead.
bool ListMenu::stop_at_anchor(int direction, int reach) {
    // With the bar on 3 and the anchor at 8, Page Down on a page of 10 stops at 8; from there the
    // next one turns the full page. An anchor of 0 is none, and the last item cannot be one.
    const int anchor = setting_.anchor_item;
    const auto distance = [&] { return (anchor - bar_) * direction; };
    if (anchor == 0 || anchor >= count() || distance() < 1 || distance() > reach) return false;
    while (distance() > 0 && step(direction)) {
    }
    return true;
}

void ListMenu::turn_page(int direction) {
    const int steps = page_length() - 1;
    if (stop_at_anchor(direction, steps)) return;
    for (int i = 0; i < steps; ++i) step(direction);
}

void ListMenu::jump(int direction) {
    if (!stop_at_anchor(direction, count())) go_to_end(direction);
}

void ListMenu::navigate(Key key) {
    switch (key) {
    case kUp: step_or_wrap(kUpwards); break;
    case kDown: step_or_wrap(kDownwards); break;
    case kPgUp: turn_page(kUpwards); break;
    case kPgDn: turn_page(kDownwards); break;
    case kHome: jump(kUpwards); break;
    case kEnd: jump(kDownwards); break;
    }
}

bool ListMenu::take_hotkey(char typed) {
    if (setting_.selectable == Selectable::all) return false;
    for (int number = 1; number <= count(); ++number) {
        // The first match wins when items share a hotkey.
        if (!is_hotkey(typed, hotkey_of(item(number)))) continue;
        move_bar(number);
        return true;
    }
    return false;
}

// True if the key ends the list.
bool ListMenu::handle_key(Key key) {
    // With editing on, Enter never ends the list, whatever `terminate_keys` holds.
    if (key == kEnter && setting_.edit_contents) {
        edit_item();
        return false;
    }
    // Navigation needs bare cursor keys, but hotkeys and ending keys work with a modifier too.
    if (!modifier_pressed()) navigate(key);
    return take_hotkey(character_of(key)) || key_in_list(key, setting_.terminate_keys);
}

void ListMenu::edit_item() {
    // The first `kept` characters stay out of the editor. If they would leave fewer than two
    // cells, the whole line is edited: with a width of 20, 17 leaves 2 and 18 counts as 0.
    const int kept = setting_.edit_pos < width() - 2 ? setting_.edit_pos : 0;
    const std::string line = pstr(item(bar_));
    const std::string offered = kept > 0 ? base::TrimRightMin(base::substring(line, kept + 1), 1) : base::TrimStr(line);

    const int field = width() - 1 - kept;
    const InputResult edit =
        InputStr(offered, box_.x1 + 1 + kept, row_of(bar_), field, field, setting_.colors.text2_attr,
                 setting_.colors.default_attr, {.valid_chars = kNameChars});
    HideCursor();
    // Esc drops the edit: the item stays and the callback is not called.
    if (edit.keystroke != kEnter) return;

    const std::string text = kept > 0 ? base::substring(line, 1, kept) + edit.text : base::TrimStr(edit.text);
    // Stored before the callback, which gets the item as cut to `len`.
    items_[bar_ - 1] = base::substring(text, 1, setting_.len);
    setting_.edit_contents(bar_, item(bar_));
}

MenuResult Menu(std::vector<std::string> items, tMENU_SETTING setting) {
    // The list is gone by the end of the return statement, so the window outlasts it.
    const Window window;
    return ListMenu(std::move(items), std::move(setting)).run();
}

}  // namespace ui
