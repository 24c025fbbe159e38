/*
 * Builds the line under the pattern from the left edge to the right: mode labels, octaves,
 * instrument, then position or block, and the entry marks. Each part has a fixed column, counted
 * from the left edge or from the right one, so the right-hand parts move with the screen's width.
 * The helpers share one row and a small set of colours, and a mode is mostly shown by lighting a
 * label that is there anyway.
 */
#include "workspace/views/status_line.hpp"

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "engine/current_song.hpp"
#include "engine/idle.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "ui/glyphs.hpp"
#include "ui/screen.hpp"
#include "workspace/attributes.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/entry_mode.hpp"
#include "workspace/instrument_pair.hpp"
#include "workspace/recorder_state.hpp"
#include "workspace/views/layout.hpp"
#include "workspace/views/pattern_view.hpp"

namespace workspace {
namespace {

using base::byte2dec;
using base::byte2hex;
using base::colors;
using base::config;
using engine::songdata;
using ui::Attr;
using namespace ui::glyph;

// Columns from the left edge,
constexpr int kMidiboardX = 3, kTraceX = 10, kDebugX = 16, kRecorderX = 22, kOctavesX = 31, kInstrumentX = 40;
// and from the right one.
constexpr int kOperatorsFromRight = 43, kPositionFromRight = 39;
constexpr int kEntryModeFromRight = 17, kLineFeedFromRight = 16, kBeatsFromRight = 15;

int from_right(int distance) { return ui::geometry.scr_columns - distance; }

Attr plain() { return on_main(colors.main_stat_line); }
Attr bright() { return on_main(colors.main_hi_stat_line); }
Attr border() { return on_main(colors.main_border); }
Attr lit_if(bool condition) { return condition ? bright() : plain(); }
Attr behavior_if(bool condition) { return on_main(condition ? colors.main_behavior : colors.main_behavior_dis); }

void show(int x, std::string_view text, Attr attr) {
    ui::ShowStr_skip_window(x, layout::status_line_row(), text, attr);
}
void show(int x, char symbol, Attr attr) { show(x, {&symbol, 1}, attr); }

// The values stand between tildes.
void show_values(int x, std::string_view text, Attr value_attr = bright()) {
    ui::ShowCStr_skip_window(x, layout::status_line_row(), text, plain(), value_attr);
}

// The order of the tests matters. The blink phase wins over everything; outside it, the label is
// plain unless trace mode is following playback, and then its background tells whether the current
// instrument is being recorded.
Attr recorder_label_attr() {
    if (engine::line_blink_phase) return bright();
    if (!tracing || engine::play_status != engine::isPlaying) return plain();
    return base::background(record_current_instrument ? colors.main_behavior : colors.main_hi_stat_line);
}

void draw_recorder() {
    constexpr std::string_view kLabel = "NRECM";
    show(kRecorderX, kLabel, recorder_label_attr());
    // The delay has the dimmed colour while notes snap to beats.
    show(kRecorderX + base::length(kLabel), std::string{':', kTriangleUp} + base::Num2Str(record_delay_rows),
         notes_snap_to_beats() ? on_main(colors.main_dis_stat_line) : bright());
}

void draw_modes() {
    const bool stopped = engine::play_status == engine::isStopped;
    // `debug_play_mode` counts as tracking while stopped and as debugging otherwise, so "DEBUG"
    // and "TRACKiNG" are never lit together. It also keeps "TRACE" dark while it is on.
    const bool tracking = engine::debug_play_mode && stopped;
    show(kMidiboardX, "MBOARD", lit_if(config.midiboard || tracking));
    show(kTraceX, "TRACE", lit_if(tracing && !engine::debug_play_mode && !stopped));
    show(kDebugX, "DEBUG", lit_if(engine::debug_play_mode && !stopped));
    // Recorder and tracking label share one column. "NRECM", the colon, the arrow and a one-digit
    // delay fill eight cells, exactly the length of "TRACKiNG", so either one covers the other.
    if (note_recorder) {
        draw_recorder();
    } else {
        show(kRecorderX, "TRACKiNG", lit_if(tracking));
    }
}

void draw_instrument() {
    if (const auto pair = get_4op_pair()) {
        show_values(kInstrumentX, "[~" + byte2hex(pair->first) + "~+~" + byte2hex(pair->second) + "~]");
    } else {
        // A pair such as "[01+02]" takes seven cells and a single "[01]" four. The three line
        // characters make up the difference and wipe the end of a pair shown before.
        show_values(kInstrumentX, "[~" + byte2hex(current_instrument) + "~]~" + base::repeat(kHorizontal, 3), border());
    }
    // A single track flagged for four operators is enough for the whole song to show the 4.
    const char operators = songdata.track_4op_flags != 0 ? kSmallFour : kSmallTwo;
    show_values(from_right(kOperatorsFromRight), std::string{'[', '~', operators, kOp, '~', ']'});
}

std::string block_text() {
    const EventArea block = marked_block();
    const auto corner = [](int line, int track) { return '~' + byte2hex(line) + ',' + byte2dec(track) + '~'; };
    return "[M.BLOCK:" + corner(block.first_line, block.first_track) + kHorizontal + kTriangleRight +
           corner(block.last_line, block.last_track) + ']';
}

std::string cursor_text() {
    const auto line = [](int number) { return base::PadStrLeft(base::Num2Str(number), 3, '0'); };
    return "[LN:~" + line(current_line) + '/' + line(songdata.patt_len - 1) + "~;TRK:~" + byte2dec(cursor_track()) +
           '/' + byte2dec(songdata.nm_tracks) + "~]";
}

void draw_behavior() {
    // With no entry mode there is no letter, and the frame's line character closes the gap.
    const auto letter = entry_mode_letter();
    show(from_right(kEntryModeFromRight), letter.value_or(kHorizontal),
         letter ? on_main(colors.main_behavior) : border());
    // Line feed is shown as off while typing goes into an input field, even if the setting is on.
    show(from_right(kLineFeedFromRight), kLineFeed, behavior_if(config.linefeed && !types_into_input_field()));
    show(from_right(kBeatsFromRight), kFineArrowDown, behavior_if(record_on_beats));
}

}  // namespace

void draw_octaves() {
    for (int octave = 1; octave <= kOctaves; ++octave) {
        // Each octave has its own cell, so octave 3 is in column 33. All are rewritten on each
        // call, which also dims the one that was current before.
        show(kOctavesX + octave - 1, base::Num2Str(octave), lit_if(octave == current_octave));
    }
}

void STATUS_LINE_refresh() {
    if (engine::instrument_test_active) return;
    draw_modes();
    draw_octaves();
    draw_instrument();
    show_values(from_right(kPositionFromRight), marked_block_shown() ? block_text() : cursor_text());
    draw_behavior();
}

}  // namespace workspace
