// The scrolling list with a selection bar.
//
// Items may hold colour markup, and the character between an item's first two "~" is its hotkey. They count from 1,
// without the header lines. Menu() runs a list in a window of its own; a window that holds lists among other things
// makes ListMenu objects, and draws and runs them as it likes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "ui/keys.hpp"
#include "ui/window.hpp"

namespace ui {

class ListMenu;

struct MenuColors {
    Attr title_attr = base::colors.dialog_background + base::colors.dialog_title;
    Attr frame_attr = base::colors.dialog_background + base::colors.dialog_border;
    Attr text_attr = base::colors.dialog_background + base::colors.dialog_item;
    Attr text2_attr = base::colors.dialog_sel_itm_bckg + base::colors.dialog_sel_itm;  // the bar
    Attr default_attr = base::colors.dialog_def_bckg + base::colors.dialog_def;        // an untouched edit field
    Attr short_attr = base::colors.dialog_background + base::colors.dialog_short;      // hotkeys
    Attr short2_attr = base::colors.dialog_sel_itm_bckg + base::colors.dialog_sel_short;
    Attr disabled_attr = base::colors.dialog_background + base::colors.dialog_item_dis;
    Attr context_attr = base::colors.dialog_background + base::colors.dialog_context;
    Attr context2_attr = base::colors.dialog_background + base::colors.dialog_context_dis;
    Attr topic_attr = base::colors.dialog_background + base::colors.dialog_topic;  // header lines
    Attr topic2_attr = base::colors.dialog_background + base::colors.dialog_hi_topic;
};

// The items that the bar can stand on.
enum class Selectable {
    marked,    // those with a hotkey, or all if none has one
    unmarked,  // those without a hotkey
    all,       // all, and none has a hotkey: for names that come from the user or from a file
};

struct tMENU_SETTING {
    std::string title;
    int len = 0;                    // the characters of an item, the two "~" of a hotkey included; longer items are cut
    int lines = 0;                  // the inner height, header lines included; 0 fits all items
    int start = 1;                  // the item under the bar
    std::optional<Point> position;  // of the frame's top left corner, even if no frame is drawn; centred if none
    std::string context;            // shown at the right end of the bottom border

    std::vector<std::string> topic;  // header lines, which do not scroll
    std::vector<std::string> descr;  // a second column, an entry for each item
    int descr_len = 0;

    Selectable selectable = Selectable::marked;
    bool cycle_moves = true;  // Up and Down wrap at the ends
    int anchor_item = 0;      // Home, End, PgUp and PgDn stop here before they go further
    KeyList terminate_keys = {kEsc, kEnter};
    bool drop_repeats = false;  // held keys do not pile up behind a slow `ext_proc`

    bool frame_enabled = true;
    bool shadow_enabled = true;
    bool show_scrollbar = true;
    Border frame_type = kDoubleBorder;
    MenuColors colors;
    int highlight_chars = 0;     // this many leading characters of every item have the hotkey colour
    base::tCHARSET topic_chars;  // characters of items that have the header's colour
    int fixed_len = 0;           // if not 0, the bar covers only this many leading characters

    // If set, Enter does not close the list but edits the item under the bar, behind its first `edit_pos` characters.
    // An accepted edit changes the item and is reported here, with the item's whole new text.
    std::function<void(int item, const std::string& text)> edit_contents;
    int edit_pos = 0;

    // Called once with kNoKey before the first key, then after every key, the closing one too. The list has been
    // redrawn by then, so the hook may draw over it.
    std::function<void(ListMenu& menu, Key keystroke)> ext_proc;
    // Called at every idle refresh while the list runs, also during an edit.
    std::function<void(const ListMenu& menu)> realtime_ext_proc;
};

// The setting for one of several lists in a window: a plain single frame, no wrapping, and the keys that move the
// focus or call for help or the octave end it.
tMENU_SETTING side_by_side_setting();

struct MenuResult {
    int item = 0;  // under the bar, also after Esc; 0 for an empty list
    Key keystroke = kNoKey;

    bool cancelled() const { return keystroke == kEsc; }
};

class ListMenu {
public:
    ListMenu(std::vector<std::string> items, tMENU_SETTING setting);

    // Draws the frame and the list.
    void draw() const;
    // Draws the list alone.
    void refresh() const;
    // Draws all, then reads keys until one ends the list. The list stays on the screen, and can be run again.
    MenuResult run();

    // Changes the texts and redraws the list. The number of items and the list's width stay.
    void set_items(std::vector<std::string> items);

    int count() const { return static_cast<int>(items_.size()); }
    const std::string& item(int number) const { return items_[number - 1]; }
    int curr_pos() const { return bar_; }
    // The first and the last item that are in view.
    int curr_page() const { return page_; }
    int last_visible() const;
    // The frame, drawn or not.
    const Rect& box() const { return box_; }
    // The screen row of an item that is in view.
    int row_of(int number) const;

private:
    int width() const { return box_.x2 - box_.x1 - 1; }
    int list_lines() const;
    int page_length() const;
    bool can_select(int number) const { return selectable_[number - 1]; }
    void find_selectable_items();
    void place_box();

    // An item cut and padded to `len`, and the description that follows it.
    std::string pstr(const std::string& text) const;
    std::string pdes(int number) const;
    void draw_context() const;
    void draw_line(int number) const;
    void draw_fixed_bar(int y, const std::string& line) const;

    void move_bar(int number);
    bool step(int direction);
    void step_or_wrap(int direction);
    void go_to_end(int direction);
    bool stop_at_anchor(int direction, int reach);
    void turn_page(int direction);
    void jump(int direction);
    void navigate(Key key);
    bool take_hotkey(char typed);
    bool handle_key(Key key);
    void edit_item();

    std::vector<std::string> items_;
    tMENU_SETTING setting_;
    std::vector<bool> selectable_;
    int padded_len_ = 0;
    Rect box_;
    int bar_ = 1;
    int page_ = 1;
};

// Runs a list in a window of its own, which is gone afterwards.
MenuResult Menu(std::vector<std::string> items, tMENU_SETTING setting);

}  // namespace ui
