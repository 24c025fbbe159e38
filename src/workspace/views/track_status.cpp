/*
 * Draws the bottom line of every view column, then the panning, voice marks and volume meter of
 * the tracks that the song has. Settings come from the live channel tables while channels are in
 * use, and panning otherwise from the song's stored lock settings. The texts are built to fixed
 * widths, so a new one covers the old without a separate wipe. Meters are the exception and rely
 * on the bottom line being redrawn beneath them.
 */
#include "workspace/views/track_status.hpp"

#include <algorithm>

#include "base/rounding.hpp"
#include "base/settings.hpp"
#include "base/strings.hpp"
#include "engine/analyser.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "engine/track_layout.hpp"
#include "engine/tracks.hpp"
#include "ui/glyphs.hpp"
#include "ui/panning.hpp"
#include "ui/screen.hpp"
#include "workspace/attributes.hpp"
#include "workspace/texts.hpp"
#include "workspace/transport.hpp"
#include "workspace/views/view_columns.hpp"

namespace workspace {
namespace {

using base::colors;
using engine::songdata;
using engine::tracks;
using ui::ShowStr_skip_window;
using namespace layout;
using namespace ui::glyph;

constexpr int kPanningOffset = 4;
constexpr int kMarkOffset = 7, kMarkWidth = 7;
constexpr int kOffLabelOffset = 3;

// The meters stand in for the analyser, so they go when the display is panned down to that by more pixels than this.
constexpr int kMostPanWithMeters = 10;

// The two characters that tell a drum or half of a pair from a plain track, which has none.
std::string voice_kind(int track) {
    // In percussion mode the drum test comes first and covers all tracks from the bass drum's
    // onwards; pairs are looked for only among the others.
    if (engine::percussion_mode && track >= engine::kBassDrumTrack)
        return drum_initials(engine::kBassDrum + track - engine::kBassDrumTrack);
    return engine::in_4op_pair(track) ? std::string{kSmallFour, kOp} : "";
}

// The result is three characters wide in either case, so the lock marks behind it do not shift
// when a slide type is chosen.
std::string slide_target(int track) {
    // By slide type: the default, carrier, modulator, both.
    const char target = " CM&"[static_cast<int>(tracks.volume_slide_type[track])];
    return target == ' ' ? "   " : std::string{target, kArrowUpDown, ' '};
}

// What stands between tildes is in the colour of the voice's kind.
std::string track_mark(int track) {
    std::string mark = slide_target(track);
    // The kind takes the slide target's place instead of joining it. Two characters and a plus or
    // space make three cells again, and with "V+" and "P+" the mark reaches `kMarkWidth`, which is
    // 7.
    if (const std::string kind = voice_kind(track); !kind.empty()) {
        const bool locked = engine::in_4op_pair(track) && tracks.volume_lock_4op[track];
        mark = '~' + kind + (locked ? "+~" : "~ ");
    }
    if (tracks.volume_lock[track]) mark += "V+";
    if (tracks.peak_lock[track]) mark += "P+";
    return mark;
}

std::string panning_symbol(int track) {
    const int panning = channels_in_use() ? tracks.pan_table[track]
                                          : engine::track_lock::kPanning.get(songdata.initial_lock_settings[track]);
    // A speaker is left out when the sound is panned fully to the other side; centred sound shows
    // both.
    return {panning == engine::kPanRight ? ' ' : kSpeakerLeft, panning == engine::kPanLeft ? ' ' : kSpeakerRight, ' '};
}

void draw_header(const ViewColumn& column) {
    const int track = column.track;
    // Before channels are in use, `init_panning_lock` is needed for the full header. Otherwise a
    // track shows two dots for its panning and only its voice kind.
    const bool full = tracks.channel_on[track] && (channels_in_use() || engine::init_panning_lock);
    const bool pan_locked = full && channels_in_use() && tracks.pan_lock[track];
    ShowStr_skip_window(column.x + kPanningOffset, kTrackHeaderRow,
                        full ? panning_symbol(track) : std::string{kDot, kDot, ' '},
                        on_pattern(pan_locked ? colors.pattern_gpan_indic : colors.pattern_pan_indic));

    std::string mark = full ? track_mark(track) : '~' + voice_kind(track) + '~';
    mark += base::repeat(' ', kMarkWidth - ui::CStrLen(mark));
    ui::ShowCStr_skip_window(
        column.x + kMarkOffset, kTrackHeaderRow, mark, on_pattern(colors.pattern_lock_indic),
        on_pattern(track >= engine::kBassDrumTrack ? colors.pattern_perc_indic : colors.pattern_4op_indic));
}

std::string horizontal_bar_str(int units) {
    if (units == 0) return {};
    // Subtracting 1 keeps the last cell from being empty: when the units exactly fill a cell,
    // there are no full cells before it and `meter_bar` gets all the steps.
    const int full_cells = (units - 1) / kMeterStepsPerCell;
    return base::repeat(kMeterFull, full_cells) + meter_bar(units - full_cells * kMeterStepsPerCell);
}

// A pair that is seen whole has one meter across both its tracks, drawn by the first.
std::string meter(const ViewColumn& column) {
    const bool first_of_pair = engine::is_4op_first_track(column.track);
    // The second track of a pair leaves the meter to its partner. In the first view column the
    // partner is out of sight, so it draws one for itself.
    if (engine::in_4op_pair(column.track) && !first_of_pair && !column.is_first) return {};

    // In the last column there is no room to the right, so a pair's first track falls back to a
    // single width. A level of 30 gives 20 units there and 40 across two tracks.
    const int width_in_tracks = first_of_pair && !column.is_last ? 2 : 1;
    std::string bar =
        horizontal_bar_str(base::round_half_even(engine::volume_bar[column.track].level * 2 * width_in_tracks / 3));
    // A bar this long runs over the border between the two columns. The character at index
    // `kTrackWidth` lies on that border, so it is swapped for one that joins the meter and the
    // junction.
    if (base::length(bar) > kTrackWidth) bar[kTrackWidth] = kMeterFullJunction;
    return bar;
}

void draw_bottom_line(const ViewColumn& column) {
    const char junction = column.is_last ? kDoubleTeeUp : kDoubleTeeSingleUp;
    ShowStr_skip_window(column.x, meter_row(), base::repeat(kDoubleHorizontal, kTrackWidth) + junction,
                        on_pattern(colors.pattern_border));
}

void draw_meter(const ViewColumn& column) {
    if (!tracks.channel_on[column.track]) {
        // The line is drawn again because a pair's first track may already have run its meter into
        // this column.
        draw_bottom_line(column);
        ShowStr_skip_window(column.x + kOffLabelOffset, meter_row(), " () OFF ", on_pattern(colors.pattern_chan_indic));
    } else if (ui::is_default_screen_mode() && ui::current_pan().y <= kMostPanWithMeters) {
        ShowStr_skip_window(column.x, meter_row(), meter(column), on_pattern(colors.pattern_border));
    }
}

}  // namespace

void draw_track_status() {
    // All bottom lines must be done before any meter. They wipe the previous meters, and if each
    // were drawn along with its own track, the second column of a pair would erase the half that
    // the first had just drawn there.
    for_each_view_column(draw_bottom_line);
    for_each_view_column([](const ViewColumn& column) {
        if (column.track > songdata.nm_tracks) return;
        draw_header(column);
        draw_meter(column);
    });
}

}  // namespace workspace
