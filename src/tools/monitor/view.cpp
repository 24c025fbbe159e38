/*
 * Draws the monitor: a frame, a table with a row for each track, and two status lines below it. A
 * page is an array of Column entries, which pair a heading and a width with the function that
 * yields the field. The headings, the rules and the track rows are made from the same array, which
 * keeps titles, joints and values in line. The frame comes first and the rest is written over it.
 */
#include "tools/monitor/view.hpp"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "base/settings.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "engine/song_queries.hpp"
#include "engine/volume.hpp"
#include "tools/bpm_text.hpp"
#include "tools/monitor/fields.hpp"
#include "tools/track_mark.hpp"
#include "ui/window.hpp"
#include "workspace/pattern_cursor.hpp"
#include "workspace/texts.hpp"

namespace tools::monitor {
namespace {

using base::byte2hex;
using base::colors;
using base::Num2Str;
using engine::songdata;
using namespace ui;

// The track mark, 80 columns of table and one blank fill the 82 columns between the borders. On
// each page the widths and separators have to come to 80: on the register page 70 + 10.
constexpr int kWidth = 83;
constexpr int kRowsBesideTracks = 6;

// The columns of the two status lines, from the left border.
constexpr int kRepeatX = 30, kSecondLabelX = 36, kTimeX = 75;
constexpr int kBpmX = 62, kBpmWidth = 20;

struct Column {
    std::string_view heading;  // none where the heading on the left spans this column too
    int width;
    Field (*field)(const TrackLine&);
};

constexpr Column kTrack{"TRACK", 2, track_number};
constexpr Column kPanning{"", 2, panning};
constexpr Column kInstrumentNumber{"iNS", 3, instrument_number};
constexpr Column kNote{"NOTE", 4, note};
constexpr Column kFirstEffect{"FX N\3711", 8, first_effect};  // \371 is glyph::kLowDot
constexpr Column kSecondEffect{"FX N\3712", 8, second_effect};
constexpr Column kFrequency{"FREQ", 4, frequency};
constexpr Column kCarrierLevel{"VOL", 2, carrier_level};
constexpr Column kModulatorLevel{"", 2, modulator_level};

constexpr Column kOverviewColumns[] = {
    kTrack,
    kPanning,
    {"", 3, volume_slide_type},
    {"", 2, volume_lock},
    {"", 2, peak_lock},
    {"iNSTRUMENT", 30, instrument_name},
    kNote,
    kFirstEffect,
    kSecondEffect,
    kFrequency,
    kCarrierLevel,
    kModulatorLevel,
};

constexpr Column kRegisterColumns[] = {
    kTrack,
    kPanning,
    kInstrumentNumber,
    kNote,
    kFirstEffect,
    kSecondEffect,
    kFrequency,
    {"CN/FB/ADSR/WF/KSL/MUL/TRM/ViB/KSR/EG", 20, connection_and_carrier},
    {"", 15, modulator},
    kCarrierLevel,
    kModulatorLevel,
};

constexpr Column kMacroColumns[] = {
    kTrack,
    kPanning,
    kInstrumentNumber,
    kNote,
    kFirstEffect,
    kSecondEffect,
    {"MACRO FM-REG", 13, fmreg_macro},
    {"MACRO ARPG", 10, arpeggio_macro},
    {"MACRO ViBR", 11, vibrato_macro},
    kFrequency,
    kCarrierLevel,
    kModulatorLevel,
};

using Columns = std::span<const Column>;
// In the order of Page, whose number is the index in draw.
constexpr Columns kPageColumns[kPages] = {kOverviewColumns, kRegisterColumns, kMacroColumns};

Attr on_window(int foreground) { return colors.debug_info_bckg + foreground; }

std::string headings(Columns columns) {
    std::string text;
    for (auto column = columns.begin(); column != columns.end();) {
        const std::string_view heading = column->heading;
        // Columns without a heading are added to the one before, each with its separator: TRACK
        // and the panning beside it make 2 + 1 + 2 = 5. The inner loop moves column on, so the
        // outer one has no step.
        int width = column->width;
        while (++column != columns.end() && column->heading.empty()) width += column->width + 1;
        text += '~' + base::CenterStr(heading, width) + '~';
        if (column != columns.end()) text += glyph::kVertical;
    }
    return text;
}

// A line across the table. A column that has a heading of its own begins with the first of the two joints.
std::string rule(Columns columns, char heading_joint, char inner_joint) {
    std::string text;
    for (const Column& column : columns) {
        // The first column gets no joint, as text is still empty then.
        if (!text.empty()) text += column.heading.empty() ? inner_joint : heading_joint;
        text += base::repeat(glyph::kHorizontal, column.width);
    }
    return text;
}

void draw_track_line(Point at, Columns columns, int track, Attr background) {
    // Fills the whole row with its background, since a field may be shorter than its column. Has
    // to come before the fields, which are written over it.
    ShowStr(at.x + 1, at.y, base::PadStrRight(std::string{track_mark(track)}, kWidth - 1),
            background + colors.debug_info_perc);

    const TrackLine line(track);
    int column_x = at.x + 2;
    for (const Column& column : columns) {
        if (&column != &columns.front()) {
            ShowStr(column_x++, at.y, std::string{glyph::kVertical}, background + colors.debug_info_border);
        }
        int x = column_x;
        for (const Span& span : column.field(line)) {
            ShowStr(x, at.y, span.text, background + span.color);
            x += base::length(span.text);
        }
        // Moves on by the column's width and not by what was drawn. Nothing here cuts a field, so
        // one that is too long would run into the next column.
        column_x += column.width;
    }
}

void draw_table(Point corner, Columns columns, Mode mode) {
    const auto [x, y] = corner;
    const Attr border = on_window(colors.debug_info_border);
    ShowCStr(x + 2, y + 1, headings(columns), border, on_window(colors.debug_info_topic));
    ShowStr(x + 2, y + 2, rule(columns, glyph::kCross, glyph::kTeeDown), border);
    for (int track = 1; track <= songdata.nm_tracks; ++track) {
        // The quick view takes no cursor keys, so no row is marked there.
        const bool selected = mode == Mode::window && track == workspace::cursor_track();
        draw_track_line({x, y + 2 + track}, columns, track,
                        selected ? colors.debug_info_bckg2 : colors.debug_info_bckg);
    }
    ShowStr(x + 2, y + songdata.nm_tracks + 3, rule(columns, glyph::kTeeUp, glyph::kTeeUp), border);
}

void draw_labelled(int x, int y, const std::string& text) {
    ShowCStr(x, y, text, on_window(colors.debug_info_txt), on_window(colors.debug_info_hi_txt));
}

void draw_position_line(int x, int y) {
    using namespace engine;
    // A pattern played alone has no place in the order, hence the dashes. The second blank behind
    // the label brings the values level with those of draw_timing_line.
    draw_labelled(x + 2, y,
                  "~ORDER/PATTERN/ROW~  " + (play_single_pattern ? "--" : byte2hex(playing_order)) + '/' +
                      byte2hex(playing_pattern) + '/' + byte2hex(playing_line));

    const bool repeats = repeat_pattern && !play_single_pattern && !replay_forbidden;
    ShowStr(x + kRepeatX, y, std::string{glyph::kRepeat},
            on_window(repeats ? colors.debug_info_txt : colors.debug_info_txt_hid));

    draw_labelled(x + kSecondLabelX, y,
                  std::string("~TREMOLO/ViBRATO DEPTH~ ") + (tremolo_depth ? "4.8dB" : "1dB") + '/' +
                      (vibrato_depth ? "14%" : "7%"));

    ShowStr(x + kTimeX, y, workspace::song_time_text(),
            on_window(play_status != isStopped ? colors.debug_info_hi_txt : colors.debug_info_txt));
}

std::string tempo_text() { return Num2Str(engine::tempo) + workspace::tempo_unit(); }

std::string macro_rate_text() {
    using namespace engine;
    // With a speedup of 1 the macros run at the tempo itself. Otherwise tempo 50 and speedup 4
    // give 200, or 150 if calc_max_speedup sets the limit at 3.
    if (effective_macro_speedup() == 1) return tempo_text();
    return Num2Str(tempo * std::min(effective_macro_speedup(), calc_max_speedup(tempo))) + glyph::kHertz;
}

std::string real_bpm_text() {
    using namespace engine;
    const std::string bpm = bpm_text(tempo, speed, rows_per_beat_setting, calc_real_bpm) + " BPM";
    // The two shifts are added, so 3 and -3 cancel out and no bracket appears. The sign is written
    // apart from the number, hence abs: -2 gives "[-" and then 2.
    const int shift = timer_rate_shift + playback_speed_shift;
    if (shift == 0) return bpm;
    return bpm + (shift > 0 ? " [+" : " [-") + Num2Str(std::abs(shift)) + glyph::kHertz + ']';
}

void draw_timing_line(int x, int y) {
    draw_labelled(x + 2, y,
                  "~SPEED/TEMPO/MACROS~ " + byte2hex(engine::speed) + '/' + tempo_text() + '/' + macro_rate_text());
    draw_labelled(x + kSecondLabelX, y, "~GLOBAL VOLUME~         " + byte2hex(engine::global_volume));
    // Takes columns 62 to 81, so the text ends level with the table's right edge.
    ShowStr(x + kBpmX, y, base::PadStrLeft(real_bpm_text(), kBpmWidth), on_window(colors.debug_info_bpm));
}

// For the right end of the bottom line.
std::string page_hint(Mode mode, Page page) {
    if (mode == Mode::window) return " [~" + Num2Str(static_cast<int>(page) + 1) + '/' + Num2Str(kPages) + "~] ";
    // A held Shift key brings up another page, so the hint about these keys is given on the
    // overview alone.
    if (page != Page::overview) return "";
    return '~' + workspace::key_hint("LSHiFT/RSHiFT", "TOGGLE DETAiLS") + '~';
}

}  // namespace

void draw(Mode mode, Page page) {
    const bool titled = mode == Mode::window;
    const Attr frame_attr = on_window(titled ? colors.debug_info_border2 : colors.debug_info_border);
    const int height = songdata.nm_tracks + kRowsBesideTracks;
    const Point corner =
        centered_frame(kWidth, height, titled ? " DEBUG iNFO " : "", frame_attr, on_window(colors.debug_info_title));
    const int bottom = corner.y + height;

    draw_table(corner, kPageColumns[static_cast<int>(page)], mode);
    draw_position_line(corner.x, bottom - 2);
    draw_timing_line(corner.x, bottom - 1);

    const std::string hint = page_hint(mode, page);
    // CStrLen leaves out the tildes, which just switch the colour, so the hint ends right before
    // the corner. It overwrites part of the frame and must follow it.
    ShowCStr(corner.x + kWidth - CStrLen(hint), bottom, hint, frame_attr, on_window(colors.debug_info_topic));
}

}  // namespace tools::monitor
