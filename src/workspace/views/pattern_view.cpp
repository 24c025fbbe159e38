/*
 * Draws the pattern half of the main screen and holds the one event that a tool may be pointing
 * at. A refresh first brings the cursor back into the song, then draws from the title down:
 * pattern number, track numbers, field arrows, rows, status line and scroll bars. The rows get the
 * previewed event or the musician's marked block, and a preview wins while it lasts. The preview
 * object saves pattern and cursor when it is built and puts them back when it is destroyed.
 */
#include "workspace/views/pattern_view.hpp"

#include <algorithm>
#include <optional>

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "base/trace.hpp"
#include "engine/track_layout.hpp"
#include "engine/tracks.hpp"
#include "ui/glyphs.hpp"
#include "ui/scroll_bar.hpp"
#include "workspace/attributes.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/entry_mode.hpp"
#include "workspace/recorder_state.hpp"
#include "workspace/views/order_view.hpp"
#include "workspace/views/pattern_rows.hpp"
#include "workspace/views/status_line.hpp"
#include "workspace/views/view_columns.hpp"

namespace workspace {
namespace {

using base::colors;
using engine::songdata;
using ui::geometry;
using ui::ShowStr_skip_window;
using namespace layout;
using namespace ui::glyph;

constexpr int kTrackBarLength = 13;

// The event that a tool points at.
std::optional<EventArea> previewed_event;

// The gap that the frame's centred title leaves for the pattern's number.
int title_number_x() { return (geometry.scr_columns - 19) / 2 + 17; }

void draw_frame_line(int x, int y) {
    ShowStr_skip_window(x, y, base::repeat(kDoubleHorizontal, kTrackWidth), on_pattern(colors.pattern_border));
}

// Arrows in the frame point at the characters that can be typed in the cursor's field.
void draw_column_indicator() {
    // By field.
    constexpr std::string_view kTypedCells[] = {"x x", "    xx", "       xxx", "           xxx"};

    // The frame line is redrawn over each column first, which wipes the arrows of the field or
    // track the cursor has left. Arrows are then added in the cursor's track alone, and nowhere
    // while typing goes into an input field.
    for_each_view_column([&](const ViewColumn& column) {
        draw_frame_line(column.x, kFieldIndicatorRow);
        if (types_into_input_field() || column.track != cursor_track()) return;
        const std::string_view cells = kTypedCells[static_cast<int>(cursor_field())];
        for (int offset = 0; offset < base::length(cells); ++offset) {
            if (cells[offset] == ' ') continue;
            ShowStr_skip_window(column.x + offset, kFieldIndicatorRow, {&kTriangleDown, 1},
                                on_pattern(colors.pattern_pos_indic));
        }
    });
}

char pair_mark(int track) {
    if (!engine::in_4op_pair(track)) return ' ';
    return engine::is_4op_first_track(track) ? kPairFirst : kPairSecond;
}

// The rest of the header of one of the song's tracks is the status display's.
void draw_track_number(const ViewColumn& column) {
    const std::string number = base::PadStrRight(base::Num2Str(column.track), 2);
    const std::string label = pair_mark(column.track) + ('~' + number + "~ ");
    const ui::Attr number_attr =
        is_record_track(column.track) ? base::background(colors.main_behavior) : on_pattern(colors.pattern_border);
    // Tracks beyond the song's count get no panning or marks from `draw_track_status`, which skips
    // them. Their header is therefore blanked over its full width here, or marks from a song with
    // more tracks would stay.
    if (column.track > songdata.nm_tracks) {
        ShowStr_skip_window(column.x, kTrackHeaderRow, base::repeat(' ', kTrackWidth),
                            on_pattern(colors.pattern_border));
    }
    ui::ShowCStr_skip_window(column.x, kTrackHeaderRow, label, on_pattern(colors.pattern_4op_indic), number_attr);
}

void draw_scroll_bars(int line) {
    // A bar over nothing has no thumb.
    const auto up_to = [](int last) { return base::config.scroll_bars ? last : 0; };
    const ui::Attr bar = colors.scrollbar_bckg + colors.scrollbar;
    const ui::Attr thumb = colors.scrollbar_bckg + colors.scrollbar_mark;
    const ui::Attr second_thumb = colors.scrollbar_bckg + colors.scrollbar_2nd_mark;
    const int right = geometry.scr_columns - 1;
    const int height = meter_row() - kPatternTitleRow + 1;

    ui::draw_vscroll_bar(right - 1, kPatternTitleRow, height, up_to(songdata.patt_len - 1), line, bar, thumb);
    ui::draw_vscroll_bar(right, kPatternTitleRow, height, up_to(engine::kPatterns - 1), current_pattern, bar,
                         second_thumb);
    // Starting at `right - kTrackBarLength`, the bar ends one column short of `right`, so it stays
    // out of the outer vertical bar's column. The cursor's track counts from 1 and the bar's
    // position from 0, hence the subtraction.
    ui::draw_hscroll_bar(right - kTrackBarLength, status_line_row(), kTrackBarLength, up_to(songdata.nm_tracks - 1),
                         cursor_track() - 1, bar, thumb);
}

}  // namespace

// While tracing, the current pattern changes with playback, so the block shows only in
// `trace_block_pattern`. Otherwise it shows in whichever pattern is current. The status line asks
// this too, and so switches between block and cursor text together with the rows.
bool marked_block_shown() {
    return block_marking && !previewed_event && (!tracing || current_pattern == trace_block_pattern);
}

void PATTERN_page_refresh(int line) {
    base::trace("IPATTERN:PATTERN_page_refresh");
    clamp_pattern_cursor();
    line = std::min(line, songdata.patt_len - 1);

    ShowStr_skip_window(title_number_x(), kPatternTitleRow, base::byte2hex(current_pattern),
                        on_pattern(colors.pattern_border));
    for_each_view_column(draw_track_number);
    draw_column_indicator();
    draw_pattern_rows(line, marked_block_shown() ? marked_block() : previewed_event);
    STATUS_LINE_refresh();
    draw_scroll_bars(line);
}

void refresh_views() {
    PATTERN_ORDER_page_refresh();
    PATTERN_page_refresh();
}

void draw_track_markers() {
    for_each_view_column([](const ViewColumn& column) {
        if (engine::tracks.channel_on[column.track]) draw_frame_line(column.x, meter_row());
    });
}

PATTERN_position_preview::PATTERN_position_preview() : pattern_(current_pattern), place_(cursor_place()) {}

PATTERN_position_preview::~PATTERN_position_preview() {
    // The preview is cleared before the refresh at the end, as otherwise the rows would still mark
    // the event instead of the musician's block.
    previewed_event.reset();
    current_pattern = pattern_;
    move_cursor_to(place_);
    refresh_views();
}

void PATTERN_position_preview::show(int track, int line, int pattern) {
    base::trace("IPATTERN:PATTERN_position_preview");
    // Each call replaces the event of the one before, so a single event is marked at a time. The
    // saved place is left alone, and any number of calls still ends at the original position.
    previewed_event = area_at(track, line);
    current_pattern = pattern;
    current_line = line;
    move_cursor_to_track(track);
    leave_note_recorder();
    refresh_views();
}

}  // namespace workspace
