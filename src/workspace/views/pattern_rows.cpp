/*
 * Draws the lines of the current pattern around a centre line, which falls on the fixed cursor row
 * of the screen. For each screen row a short-lived Row decides what the line is (cursor, beat,
 * played, or part of a block) and derives its colours from that. Each visible track then gets an
 * event or blanks, and a separator. Every row of the frame is written on each pass, so nothing has
 * to be cleared beforehand.
 */
#include "workspace/views/pattern_rows.hpp"

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "engine/current_song.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "ui/glyphs.hpp"
#include "ui/screen.hpp"
#include "workspace/attributes.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/views/event_text.hpp"
#include "workspace/views/view_columns.hpp"

namespace workspace {
namespace {

using base::colors;
using engine::Command;
using engine::Effect;
using engine::songdata;
using ui::Attr;
using ui::ShowStr_skip_window;
using namespace layout;
using namespace ui::glyph;

// A background, and the foregrounds of the fields. The names that end in 0 are for an empty field.
struct EventStyle {
    // The style functions below fill these fields by position. All are of type int, so a new order
    // here that is not repeated in each of them would mix up colours without an error.
    int background;
    int note, note0, fixed_note;
    int instrument, instrument0;
    int command, command0, flow_control;
};

EventStyle normal_style() {
    const base::Colors& c = colors;
    // Flow control stands out in this style alone. The other styles give it their ordinary command
    // colour, so the setting has no effect on highlighted rows or blocks.
    const int flow_control = base::config.highlight_controls ? c.pattern_cmnd_ctrl : c.pattern_cmnd;
    return {c.pattern_bckg,    c.pattern_note, c.pattern_note0, c.pattern_fix_note, c.pattern_ins_no,
            c.pattern_ins_no0, c.pattern_cmnd, c.pattern_cmnd0, flow_control};
}

EventStyle highlighted_style() {
    const base::Colors& c = colors;
    return {c.pattern_row_bckg,   c.pattern_hi_note, c.pattern_hi_note0, c.pattern_hi_fx_note, c.pattern_hi_ins_no,
            c.pattern_hi_ins_no0, c.pattern_hi_cmnd, c.pattern_hi_cmnd0, c.pattern_hi_cmnd};
}

// With line marking on, the beats take the usual highlight and the cursor's row this one.
EventStyle cursor_among_beats_style() {
    const base::Colors& c = colors;
    return {c.pattern_row_bckg_m, c.pattern_note_m, c.pattern_note0_m, c.pattern_fix_note_m, c.pattern_ins_no_m,
            c.pattern_ins_no0_m,  c.pattern_cmnd_m, c.pattern_cmnd0_m, c.pattern_cmnd_m};
}

EventStyle block_style() {
    const base::Colors& c = colors;
    return {c.pattern_block_bckg, c.pattern_note_b, c.pattern_note0_b, c.pattern_fix_note_b, c.pattern_ins_no_b,
            c.pattern_ins_no0_b,  c.pattern_cmnd_b, c.pattern_cmnd0_b, c.pattern_cmnd_b};
}

Attr frame_attr() { return on_pattern(colors.pattern_border); }

bool is_flow_control(Command command) {
    switch (command.effect) {
    case Effect::position_jump:
    case Effect::pattern_break:
    case Effect::set_tempo:
    case Effect::set_speed: return true;
    // The loops are extended commands, so the effect's kind alone does not identify them and the
    // whole command is tested.
    default: return command.is(engine::Extended::pattern_loop) || command.is(engine::Extended::recursive_pattern_loop);
    }
}

int note_color(int note, const EventStyle& style) {
    if (note == 0) return style.note0;
    return engine::is_fixed_note(note) ? style.fixed_note : style.note;
}

int command_color(Command command, const EventStyle& style) {
    if (command.empty()) return style.command0;
    return is_flow_control(command) ? style.flow_control : style.command;
}

void draw_event(int x, int y, const engine::tCHUNK& event, const EventStyle& style) {
    // Writes the text as plain, because an effect's letter could otherwise be read as markup.
    const auto field = [&](int offset, const std::string& text, int foreground) {
        ShowStr_skip_window(x + offset, y, text, style.background + foreground);
    };
    // The added blanks fill the gaps between fields: 4 + 3 + 4 + 3 cells make up the 14 of
    // kTrackWidth. Without them a block's background would have holes, and old characters could
    // stay in the gaps.
    field(kNoteOffset, note_text(event.note) + ' ', note_color(event.note, style));
    field(kInstrumentOffset, instrument_text(event.instrument) + ' ',
          event.instrument ? style.instrument : style.instrument0);
    field(kEffect1Offset, command_text(event.commands[1]) + ' ', command_color(event.commands[1], style));
    field(kEffect2Offset, command_text(event.commands[2]), command_color(event.commands[2], style));
}

void draw_no_event(int x, int y, Attr attr) { ShowStr_skip_window(x, y, base::repeat(' ', kTrackWidth), attr); }

void draw_separator(const ViewColumn& column, int y, Attr attr) {
    if (!column.is_last) ShowStr_skip_window(column.x + kTrackWidth, y, {&kVertical, 1}, attr);
}

// The same four cells stand on both sides of the tracks.
void draw_margins(int y, const std::string& text, Attr attr) {
    ShowStr_skip_window(kLeftMarginX, y, text, attr);
    ShowStr_skip_window(right_margin_x(), y, text, attr);
}

void draw_blank_row(int y) {
    draw_margins(y, "    ", frame_attr());
    for_each_view_column([y](const ViewColumn& column) {
        draw_no_event(column.x, y, frame_attr());
        draw_separator(column, y, frame_attr());
    });
}

class Row {
public:
    // Keeps a reference to the block, so a Row must not outlive the caller's optional.
    Row(int y, int line, const std::optional<EventArea>& block) : y_(y), line_(line), block_(block) {}

    void draw() const {
        const std::string digits = base::byte2hex(line_);
        draw_margins(y_, is_cursor() ? kTriangleRight + digits + kTriangleLeft : ' ' + digits + ' ', number_attr());

        // The same for all tracks of the row, so it is worked out once; only tracks inside a block
        // replace it.
        const EventStyle row_style = style();
        for_each_view_column([&](const ViewColumn& column) {
            const bool marked = block_ && block_->contains(column.track, line_);
            draw_track(column, marked ? block_style() : row_style);
        });
    }

private:
    // The cursor stays on one screen row and the pattern scrolls beneath it, so the place on the
    // screen decides, not the line.
    bool is_cursor() const { return y_ == cursor_row(); }
    bool is_beat() const { return line_marking_active() && line_ % engine::rows_per_beat_setting == 0; }

    bool is_played() const {
        if (engine::play_status == engine::isStopped) return false;
        // While tracing, the cursor's row stands for the line being played. Otherwise the mark
        // shows only if the pattern on view is the one playing, on whichever row its line falls.
        return tracing ? is_cursor() : current_pattern == engine::playing_pattern && line_ == engine::playing_line;
    }

    Attr number_attr() const {
        // The order of the tests is the order of precedence: the played line wins over the cursor
        // and the beats. The later tests can rely on the row being a cursor or a beat.
        if (is_played()) return colors.pattern_row_bckg_p + colors.pattern_line_no_p;
        if (!is_cursor() && !is_beat()) return on_pattern(colors.pattern_line_no);
        // With a block, only the digits' foreground changes, as the row's highlight is dropped
        // too.
        if (block_) return on_pattern(is_cursor() ? colors.pattern_border : colors.pattern_hi_line_no);
        if (is_cursor() && line_marking_active()) return colors.pattern_row_bckg_m + colors.pattern_hi_line_no_m;
        return colors.pattern_row_bckg + colors.pattern_hi_line_no;
    }

    EventStyle style() const {
        // Any block turns off the highlights of the cursor's row and the beats, so that its own
        // background is the only one that stands out. The cursor is then shown by the triangles in
        // the margins.
        if (block_ || (!is_cursor() && !is_beat())) return normal_style();
        return is_cursor() && line_marking_active() ? cursor_among_beats_style() : highlighted_style();
    }

    void draw_track(const ViewColumn& column, const EventStyle& style) const {
        if (column.track <= songdata.nm_tracks) {
            draw_event(column.x, y_, engine::get_chunk(current_pattern, line_, column.track), style);
        } else {
            // The view can be wider than the song. Such a column stays blank but keeps the row's
            // background, so a highlight runs across the whole frame.
            draw_no_event(column.x, y_, style.background + style.note0);
        }
        // A block's colour joins its tracks, and stops at its right edge.
        const bool past_block = block_ && column.track >= block_->last_track;
        draw_separator(column, y_, past_block ? frame_attr() : style.background + colors.pattern_border);
    }

    int y_;
    int line_;
    const std::optional<EventArea>& block_;
};

}  // namespace

void draw_pattern_rows(int centre_line, const std::optional<EventArea>& block) {
    for (int y = kFirstEventRow; y < meter_row(); ++y) {
        const int line = centre_line + y - cursor_row();
        if (line >= 0 && line < songdata.patt_len) {
            Row(y, line, block).draw();
        } else {
            draw_blank_row(y);
        }
    }
}

}  // namespace workspace
