#include "browsers/macros/fm_preview.hpp"

#include <algorithm>
#include <utility>

#include "base/strings.hpp"
#include "ui/keyboard.hpp"
#include "workspace/attributes.hpp"
#include "workspace/entry_mode.hpp"
#include "workspace/macros/bar_graph.hpp"
#include "workspace/macros/row_text.hpp"

namespace browsers {
namespace {

using namespace engine;
using namespace ui;
using namespace workspace;
using base::byte2hex;
using base::colors;

constexpr int kRowsInView = BarGraph::kHeight;
constexpr int kLastPage = kMacroRows - kRowsInView + 1;

// Columns from the window's left border. The wide windows give the graph more rows, and the rest to the text.
constexpr int kHeaderX = 2, kGraphX = 17, kSeparatorX = 42;
constexpr int kGraphReach = 9;
constexpr int kNarrowWindow = 73, kWidening = 10;

constexpr int kScaleWidth = 3;
constexpr int kRowNumberWidth = 4;

}  // namespace

FmPreview::FmPreview(const BrowserWindow& window, const BrowserPositions& positions)
    : window_(window),
      page_(positions.recall("?fmreg_page", kLastPage)),
      row_cursor_(positions.recall("?fmreg_vpos", kRowsInView)),
      left_margin_(positions.recall("?fmreg_left_margin", kFmRowWidth)) {
    go_to_column(positions.recall("?fmreg_hpos", kFmColumns));
}

void FmPreview::remember(const BrowserPositions& positions) const {
    positions.remember("?fmreg_page", page_);
    positions.remember("?fmreg_vpos", row_cursor_);
    positions.remember("?fmreg_left_margin", left_margin_);
    positions.remember("?fmreg_hpos", column_);
}

int FmPreview::widening() const { return window_.width() > kNarrowWindow ? kWidening : 0; }

int FmPreview::separator() const { return window_.left() + kSeparatorX + widening(); }

// Behind the row's number, and its trigger between two lines.
int FmPreview::text_left() const { return separator() + 1 + kRowNumberWidth + 3; }

int FmPreview::text_width() const { return window_.left() + window_.width() - 1 - text_left(); }

void FmPreview::handle_key(Key key) {
    if (key == kCtrlHome) go_to_column(1);
    if (key == kCtrlEnd) go_to_column(kFmColumns);
    if (!shift_pressed()) return;
    switch (key) {
    case kUp: step_row(kBack); break;
    case kDown: step_row(kForward); break;
    case kPgUp: turn_page(kBack); break;
    case kPgDn: turn_page(kForward); break;
    case kHome: page_ = 1, row_cursor_ = 1; break;
    case kEnd: page_ = kLastPage, row_cursor_ = kRowsInView; break;
    case kLeft: step_column(kBack); break;
    case kRight: step_column(kForward); break;
    }
}

void FmPreview::step_row(int direction) {
    const int row = std::clamp(cursor_row() + direction, 1, kMacroRows);
    page_ = std::clamp(page_, row - kRowsInView + 1, row);
    row_cursor_ = row - page_ + 1;
}

// Once the page can go no further, the cursor does.
void FmPreview::turn_page(int direction) {
    const int page = std::clamp(page_ + direction * kRowsInView, 1, kLastPage);
    if (page == page_) row_cursor_ = direction == kBack ? 1 : kRowsInView;
    page_ = page;
}

void FmPreview::step_column(int direction) {
    const int beside = direction == kBack ? field().first_column - 1 : field().last_column() + 1;
    if (const auto column = cycled(beside, kFmColumns)) go_to_column(*column);
}

void FmPreview::go_to_column(int column) {
    column_ = fm_field_at(column).first_column;
    left_margin_ = scroll_to_fm_column(column_, left_margin_, text_width());
}

void FmPreview::draw(const tFIXED_SONGDATA& song, int instrument) const {
    const tREGISTER_TABLE& table = song.fmreg_tables[instrument];
    const tDIS_FMREG_COL disabled =
        fields_without_effect(song.dis_fmreg_cols[instrument], song.instruments[instrument]);
    draw_rules();
    draw_header(table);
    draw_graph(table, disabled);
    draw_rows(table, disabled);
    window_.draw_scroll_bar(window_.preview_top(), kRowsInView, kLastPage - 1, page_);
    ShowStr(window_.left() + kHeaderX, window_.notes_row(),
            base::PadStrRight(field().hint(), window_.width() - kHeaderX), on_macro(colors.macro_hint));
}

void FmPreview::draw_rules() const {
    const Attr attr = on_macro(colors.macro_topic2);
    window_.draw_rule(window_.upper_rule());
    window_.draw_rule(window_.lower_rule());
    ShowVStr(separator(), window_.upper_rule(),
             glyph::kDoubleTeeDown + base::repeat(glyph::kDoubleVertical, kRowsInView) + glyph::kDoubleTeeUp, attr);

    const int cursor_x = text_left() + field().position - left_margin_;
    ShowStr(cursor_x, window_.upper_rule(), {&glyph::kTriangleDown, 1}, on_macro(colors.macro_hi_text));
    ShowStr(cursor_x, window_.lower_rule(), {&glyph::kTriangleUp, 1}, on_macro(colors.macro_hi_text));
}

void FmPreview::draw_header(const tREGISTER_TABLE& table) const {
    const std::pair<const char*, int> values[] = {
        {"LENGTH:    ~", table.length},         {"LOOP BEG.: ~", table.loop_begin},
        {"LOOP LEN.: ~", table.loop_length},    {"KEY-OFF:   ~", table.keyoff_pos},
        {"ARP.TABLE: ~", table.arpeggio_table}, {"ViB.TABLE: ~", table.vibrato_table},
    };
    int y = window_.preview_top();
    for (const auto& [label, value] : values) {
        ShowCStr(window_.left() + kHeaderX, y++, label + byte2hex(value) + " ~", on_macro(colors.macro_topic),
                 on_macro(colors.macro_text));
    }
}

void FmPreview::draw_graph(const tREGISTER_TABLE& table, const tDIS_FMREG_COL& disabled) const {
    const BarGraph graph(table, field(), disabled);
    const Point corner{window_.left() + kGraphX, window_.preview_top()};
    const int reach = kGraphReach + widening() / 2;
    graph.draw(corner, reach, cursor_row(), on_macro(colors.macro_topic2));
    const std::string full_scale = base::PadStrLeft(base::Num2Str(graph.full_scale(), 16), 2, '0');
    graph.draw_scale({corner.x + 2 * reach + 3, corner.y}, full_scale, kScaleWidth, on_macro(colors.macro_topic));
}

void FmPreview::draw_rows(const tREGISTER_TABLE& table, const tDIS_FMREG_COL& disabled) const {
    const Attr lines = on_macro(colors.macro_text);
    for (int row = page_; row < page_ + kRowsInView; ++row) {
        const int y = window_.preview_top() + row - page_;
        if (row == cursor_row()) {
            ShowStr(separator() + 1, y, glyph::kTriangleRight + byte2hex(row) + glyph::kTriangleLeft,
                    on_macro(colors.macro_hi_text));
        } else {
            ShowStr(separator() + 1, y, ' ' + byte2hex(row) + ' ', on_macro(colors.macro_topic));
        }
        const tREGISTER_TABLE_DEF& values = table.rows[row];
        const std::string trigger{glyph::kVertical, '~', trigger_glyph(values), '~', glyph::kDottedVertical, '~'};
        ShowC3Str(separator() + 1 + kRowNumberWidth, y,
                  trigger + visible_fmreg_str(values, disabled, left_margin_, text_width()), lines,
                  MacroHeader::of(table).row_attr(row), on_macro(colors.macro_text_dis));
    }
}

}  // namespace browsers
