/*
 * Draws the order list as columns of entries, each a hexadecimal position followed by its pattern
 * number. The page refresh works out which entry falls on which cell, draw_entry picks the texts,
 * and entry_colors picks colours by whether the view follows the song. The cursor's entry appears
 * in the title and places the thumbs of the scroll bars.
 */
#include "workspace/views/order_view.hpp"

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "base/trace.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "engine/song_queries.hpp"
#include "ui/glyphs.hpp"
#include "ui/scroll_bar.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/views/layout.hpp"

namespace workspace {
namespace {

using base::byte2hex;
using base::colors;
using ui::Attr;
using ui::geometry;
using ui::ShowStr_skip_window;
using namespace layout;

constexpr int kSeparatorOffset = 5;
constexpr int kBoxHeight = kOrderRows + 2;

Attr on_order(int foreground) { return colors.order_background + foreground; }

// The gap that the box's centred title leaves for the number of the cursor's entry.
int title_number_x() { return geometry.order_columns * kOrderColumnWidth / 2 + geometry.order_xshift + 31; }

struct EntryColors {
    Attr number;
    Attr value;
};

// While the box follows the song, all but the entry being played stand back.
EntryColors entry_colors(int entry) {
    const bool jump = engine::is_order_jump(engine::songdata.pattern_order[entry]);
    // A pattern played alone is not played from the list, so the box keeps its normal colours even
    // while tracing.
    if (!tracing || engine::play_single_pattern) {
        return {on_order(colors.order_hi_entry), on_order(jump ? colors.order_entry : colors.order_hi_patt_no)};
    }
    if (entry == engine::playing_order) {
        return {colors.order_hi_bckg + colors.order_hi_entry, colors.order_hi_bckg + colors.order_hi_patt_no};
    }
    return {on_order(colors.order_entry), on_order(jump ? colors.order_patt_no_jump : colors.order_patt_no)};
}

void draw_entry(int x, int y, int entry) {
    const int value = engine::songdata.pattern_order[entry];
    // Marks the number of the entry being played, whether or not the view follows the song. Jumps
    // are left out, as they hold no pattern of their own to play.
    const bool played = entry == engine::playing_order && !engine::is_order_jump(value) &&
                        engine::play_status != engine::isStopped && !engine::play_single_pattern;
    const EntryColors attrs = entry_colors(entry);
    // The tilde ends the played colour after the two digits, so the blank behind them keeps the
    // normal one.
    ui::ShowCStr_skip_window(x, y, byte2hex(entry) + "~ ",
                             played ? colors.order_played_b + colors.order_played : attrs.number, attrs.number);
    if (!order_input_active)
        ShowStr_skip_window(x + kOrderPatternOffset, y, byte2hex(value % engine::kOrderJump), attrs.value);
}

void draw_scroll_bars() {
    const auto draw = [](int x, int total, int thumb) {
        ui::draw_vscroll_bar(x, kOrderTitleRow, kBoxHeight, base::config.scroll_bars ? total : 0,
                             order_cursor_entry() + 1, colors.scrollbar_bckg + colors.scrollbar,
                             colors.scrollbar_bckg + thumb);
    };
    const int right = geometry.scr_columns - 1;
    // The widest layout's box leaves room for one bar only.
    if (order_box_right() < right - 1) draw(right - 1, tracing ? engine::count_order() : 0, colors.scrollbar_mark);
    draw(right, engine::kOrderEntries - 1, colors.scrollbar_2nd_mark);
}

}  // namespace

void PATTERN_ORDER_page_refresh(int page) {
    base::trace("IPATTORD:PATTERN_ORDER_page_refresh");
    const Attr border = on_order(colors.order_border);
    ShowStr_skip_window(title_number_x(), kOrderTitleRow, byte2hex(order_cursor_entry()), border);

    for (int column = 1; column <= geometry.order_columns; ++column) {
        const int x = order_x(column);
        for (int row = 1; row <= kOrderRows; ++row) {
            // `page` counts list columns from 0, while `column` and `row` count from 1. Page 2
            // therefore begins with entry 2 * kOrderRows at the top left, and each further column
            // goes on where the last one ended.
            draw_entry(x, kOrderTitleRow + row, (page + column - 1) * kOrderRows + row - 1);
        }
        // Separators stand between columns, so the last column gets none.
        if (column == geometry.order_columns) break;
        ui::ShowVStr_skip_window(x + kSeparatorOffset, kOrderTitleRow + 1,
                                 base::repeat(ui::glyph::kOrderSeparator, kOrderRows), border);
    }
    draw_scroll_bars();
}

}  // namespace workspace
