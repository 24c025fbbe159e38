#include "browsers/macros/browser_window.hpp"

#include <algorithm>
#include <utility>

#include "base/strings.hpp"
#include "engine/clock.hpp"
#include "engine/current_song.hpp"
#include "ui/keyboard.hpp"
#include "ui/scroll_bar.hpp"
#include "workspace/attributes.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/instrument_pair.hpp"

namespace browsers {
namespace {

using namespace ui;
using base::byte2hex;
using base::colors;
using workspace::current_instrument;
using workspace::on_macro;

constexpr int kCompactListLines = 15, kTallListLines = 20;
constexpr int kShortestScrollBar = 5;

// The half that is not the current instrument is dimmed, with the brackets.
std::string pair_label() {
    const auto pair = workspace::get_4op_pair_unchecked();
    if (!pair) return {};
    const auto half = [](char symbol, int instrument) {
        const std::string text = symbol + byte2hex(instrument);
        return instrument == current_instrument ? '~' + text + '~' : text;
    };
    return " ~[" + half(glyph::kPairFirst, pair->first) + ',' + half(glyph::kPairSecond, pair->second) + "]~";
}

std::string speed_label() {
    return " `[`SPEED:" + base::Num2Str(engine::tempo * engine::songdata.macro_speedup) + glyph::kHertz + "`]` ";
}

}  // namespace

MenuColors macro_list_colors() {
    return {.text_attr = on_macro(colors.macro_item),
            .text2_attr = colors.macro_sel_itm_bckg + colors.macro_sel_itm,
            .short_attr = on_macro(colors.macro_short),
            .short2_attr = colors.macro_sel_itm_bckg + colors.macro_sel_short,
            .disabled_attr = on_macro(colors.macro_item_dis),
            .topic_attr = on_macro(colors.macro_topic2),
            .topic2_attr = on_macro(colors.macro_hi_topic)};
}

std::string count_label(int count) { return " ~[~" + base::Num2Str(count) + "~/255]~"; }

bool handle_speedup_key(Key key) {
    if (!shift_pressed() || (key != kCtrlLBracket && key != kCtrlRBracket)) return false;
    workspace::step_macro_speedup(key == kCtrlLBracket ? -1 : +1);
    keyboard_reset_buffer();
    return true;
}

BrowserWindow::BrowserWindow(const MacroSource& source, Layout layout) : how_(source.how), layout_(std::move(layout)) {
    const int width = base::length(layout_.header.back()) + 1;
    const int height = list_lines() + kRowsBelowList;
    const auto [x, y] = centered_frame(width, height, {}, on_macro(colors.macro_border), on_macro(colors.macro_title));
    box_ = {x, y, x + width, y + height};
    keyboard_reset_buffer();
}

int BrowserWindow::list_lines() const {
    return std::min(header_lines() + layout_.rows, is_default_screen_mode() ? kCompactListLines : kTallListLines);
}

tMENU_SETTING BrowserWindow::list_setting(int start) const {
    tMENU_SETTING setting{.len = width() - 1,
                          .lines = list_lines(),
                          .start = start,
                          .position = Point{box_.x1, box_.y1},
                          .topic = layout_.header,
                          .selectable = Selectable::all,
                          .cycle_moves = false,
                          .terminate_keys = {kEsc, kEnter, kF1},
                          .frame_enabled = false,
                          .show_scrollbar = false,
                          .colors = macro_list_colors()};
    if (how_.bank_allowed) setting.terminate_keys.push_back(kCtrlEnter);
    return setting;
}

std::string BrowserWindow::title() const {
    const std::string instrument = "iNS_" + byte2hex(current_instrument);
    return layout_.title + (how_.instrument_bound ? '(' + instrument + ") " : '[' + instrument + "] ");
}

std::string BrowserWindow::bottom_labels() const {
    return (how_.instrument_bound ? pair_label() : "") + layout_.labels + speed_label();
}

void BrowserWindow::refresh(const ListMenu& list) const {
    const Attr border = on_macro(colors.macro_border);
    const std::string heading = title();
    ShowStr(left() + half_up(width() - base::length(heading)), box_.y1, heading, on_macro(colors.macro_title));

    const std::string labels = bottom_labels();
    ShowStr(left() + 1, box_.y2, base::repeat(glyph::kDoubleHorizontal, width() - 1), border);
    ShowC3Str(box_.x2 - C3StrLen(labels), box_.y2, labels, on_macro(colors.macro_context),
              on_macro(colors.macro_context_dis), border);

    // A list of few rows is in view as a whole, and its bar would run into the preview's.
    const int visible = list_lines() - header_lines();
    if (visible >= kShortestScrollBar) {
        draw_scroll_bar(box_.y1 + header_lines() + 1, visible, list.count(), list.curr_pos());
    }
}

void BrowserWindow::draw_rule(int y, std::string_view line) const {
    ShowStr(left() + 1, y, base::PadStrRight(line, width() - 1, glyph::kDoubleHorizontal),
            on_macro(colors.macro_topic2));
}

void BrowserWindow::draw_scroll_bar(int y, int length, int total, int position) const {
    VScrollBar(box_.x2, y, length, total, position, colors.macro_scrbar_bckg + colors.macro_scrbar_text,
               colors.macro_scrbar_bckg + colors.macro_scrbar_mark);
}

}  // namespace browsers
