// Where a list lies on the screen, and how it looks.
#include <algorithm>

#include "ui/markup.hpp"
#include "ui/menu.hpp"
#include "ui/scroll_bar.hpp"

namespace ui {
namespace {

// Puts the first `count` characters between two "~", so that the three-colour writer shows them in
// its second attribute: with a count of 2, "Piano" becomes "~Pi~ano".
std::string highlight_start(const std::string& text, int count) {
    if (count == 0) return text;
    return "~" + base::substring(text, 1, count) + "~" + base::substring(text, count + 1);
}

// Puts each matching character between its own pair of "`", which switches to the third attribute
// and straight back. The marks take no cell, so the line keeps its width on the screen.
std::string mark_topic_chars(const std::string& text, const base::tCHARSET& topic_chars) {
    std::string marked;
    for (const char character : text) {
        if (topic_chars.contains(character)) {
            marked += {'`', character, '`'};
        } else {
            marked += character;
        }
    }
    return marked;
}

}  // namespace

// Works from `padded_len_` and `setting_.lines` as they stand, so both must have their final
// values before this runs.
void ListMenu::place_box() {
    int width = base::length(setting_.title);
    for (const auto* texts : {&setting_.topic, &items_}) {
        for (const std::string& text : *texts) width = std::max(width, CStrLen(pstr(text)) + setting_.descr_len);
    }
    const auto [x, y] = setting_.position.value_or(
        Point{half_up(geometry.hard_maxcol - width - 2), half_up(geometry.hard_maxln - setting_.lines - 1)});
    // Both corners belong to the frame. At x = 5 a width of 20 puts the right border at 26, which
    // leaves columns 6 to 25 inside.
    box_ = {x, y, x + width + 1, y + setting_.lines + 1};
}

// Counts up from the bottom border, so header lines need no term of their own. With the border at
// row 15, ten list lines and a page that starts at item 4, item 4 is on row 5 and item 6 on row 7.
int ListMenu::row_of(int number) const { return box_.y2 - list_lines() + number - page_; }

std::string ListMenu::pstr(const std::string& text) const {
    return base::PadStrRight(base::substring(text, 1, setting_.len), padded_len_);
}

std::string ListMenu::pdes(int number) const {
    // There may be fewer descriptions than items; the items beyond them get an empty one.
    if (number > static_cast<int>(setting_.descr.size())) return {};
    return base::substring(setting_.descr[number - 1], 1, setting_.descr_len);
}

void ListMenu::draw() const {
    if (items_.empty()) return;
    const MenuColors& colors = setting_.colors;
    if (setting_.frame_enabled) {
        Frame(box_.x1, box_.y1, box_.x2, box_.y2, colors.frame_attr, setting_.title, colors.title_attr,
              setting_.frame_type, {.shadow_enabled = setting_.shadow_enabled});
        // Must follow the frame, because it writes over the bottom border.
        draw_context();
    }
    int y = box_.y1;
    for (const std::string& line : setting_.topic) {
        ShowCStr(box_.x1 + 1, ++y, PadC3StrRight(pstr(line), width()), colors.topic_attr, colors.topic2_attr);
    }
    refresh();
}

void ListMenu::draw_context() const {
    const MenuColors& colors = setting_.colors;
    const std::string context = fit_to_width(setting_.context, width());
    // The text ends just left of the corner: with the corner at column 40, six cells fill columns
    // 34 to 39.
    ShowCStr(box_.x2 - CStrLen(context), box_.y2, context, colors.context_attr, colors.context2_attr);
}

void ListMenu::refresh() const {
    // Goes through every list row, also those past the last item, which `draw_line` blanks.
    for (int number = page_; number < page_ + list_lines(); ++number) draw_line(number);
    if (setting_.show_scrollbar) {
        const Attr attr = setting_.colors.frame_attr;
        // The bar takes the place of the right border and runs beside the header lines too. Its
        // thumb follows the selected item, not the page.
        VScrollBar(box_.x2, box_.y1 + 1, setting_.lines, count(), bar_, attr, attr);
    }
}

void ListMenu::draw_line(int number) const {
    const MenuColors& colors = setting_.colors;
    const int x = box_.x1 + 1;
    const int y = row_of(number);
    // Has to come first, since `item` and `can_select` index their vectors without a check.
    if (number > count()) return ShowStr(x, y, base::repeat(' ', width()), colors.disabled_attr);

    // The highlight goes in before the "`" marks, because it counts characters and would count
    // those marks as well.
    std::string text = highlight_start(pstr(item(number)), setting_.highlight_chars);
    if (setting_.fixed_len == 0) text = mark_topic_chars(text, setting_.topic_chars);
    const std::string line = PadC3StrRight(text + pdes(number), width());

    if (number == bar_ && setting_.fixed_len > 0) {
        draw_fixed_bar(y, line);
    } else if (number == bar_) {
        // Header-coloured characters take the background of the bar, so that it has no gaps: 0x70
        // for the bar and 0x1E for the header give 0x7E.
        ShowC3Str(x, y, line, colors.text2_attr, colors.short2_attr,
                  background_of(colors.text2_attr) + foreground_of(colors.topic_attr));
    } else if (can_select(number)) {
        ShowC3Str(x, y, line, colors.text_attr, colors.short_attr, colors.topic_attr);
    } else {
        // Three equal attributes hide the colour changes, while the writer still swallows the
        // marks.
        ShowC3Str(x, y, line, colors.disabled_attr, colors.disabled_attr, colors.disabled_attr);
    }
}

// Splits the line into cells twice, in the plain and in the bar's colours, and takes each column
// from one of the two. Both come from the same text, so their indices match, and `fixed_len`
// counts cells on the screen rather than markup characters.
void ListMenu::draw_fixed_bar(int y, const std::string& line) const {
    const MenuColors& colors = setting_.colors;
    const std::vector<Cell> plain = markup_cells(line, colors.text_attr, colors.short_attr, colors.topic_attr);
    const std::vector<Cell> barred = markup_cells(line, colors.text2_attr, colors.short2_attr, colors.text2_attr);
    for (int column = 0; column < static_cast<int>(plain.size()); ++column) {
        const Cell& cell = column < setting_.fixed_len ? barred[column] : plain[column];
        ShowStr(box_.x1 + 1 + column, y, {&cell.character, 1}, cell.attribute);
    }
}

}  // namespace ui
