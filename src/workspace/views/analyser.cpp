/*
 * Each refresh moves the levels of the tracks in view and then draws them as vertical strings, one
 * per screen column. The engine supplies targets and directions, while the levels are advanced
 * here. The two outer bars skip that motion and show the overall and global volume directly. A
 * track's volume meter is moved here too, but not drawn.
 */
#include "workspace/views/analyser.hpp"

#include <algorithm>

#include "base/rounding.hpp"
#include "base/settings.hpp"
#include "base/strings.hpp"
#include "base/trace.hpp"
#include "engine/analyser.hpp"
#include "engine/track_layout.hpp"
#include "engine/volume.hpp"
#include "ui/glyphs.hpp"
#include "ui/screen.hpp"
#include "workspace/views/view_columns.hpp"

namespace workspace {
namespace {

using base::colors;
using base::config;
using base::round_half_even;
using engine::BarDirection;
using engine::kFullVolume;
using namespace layout;
using namespace ui::glyph;

constexpr int kVolumeBarWidth = 2;
constexpr int kModulatorWidth = 6;
constexpr int kCarrierOffset = 7, kCarrierWidth = 7;

// From the top down.
std::string vertical_bar_str(int units) {
    if (units == 0) return {};
    // Taking 1 off keeps the top cell from being empty: exactly kBarStepsPerCell units give one
    // filled top cell and no cells below, and one unit more gives a top cell of 1 step above a
    // full one.
    const int full_cells = (units - 1) / kBarStepsPerCell;
    return analyser_bar(units - full_cells * kBarStepsPerCell) + base::repeat(kFullBlock, full_cells);
}

void draw_analyser_columns(int color, int x, int width, int volume) {
    constexpr double kUnits = kAnalyserBarRows * kBarStepsPerCell;
    const std::string bar =
        vertical_bar_str(round_half_even(std::clamp(volume, 0, kFullVolume) * kUnits / kFullVolume));
    // Padding to the full height wipes what a taller bar left behind. The tilde changes from the
    // colour of the empty cells to that of the bar.
    const std::string column = base::repeat(kAnalyserEmpty, kAnalyserBarRows - base::length(bar)) + '~' + bar;
    for (int offset = 0; offset < width; ++offset) {
        ui::ShowVCStr_skip_window(x + offset, analyser_top_row() + 1, column, colors.analyzer_bckg + colors.analyzer,
                                  colors.analyzer_bckg + color);
    }
}

// A kicked bar climbs to its target and then sinks, at a pace that makes up for skipped frames.
void move(engine::Bar& bar, int target) {
    // With `fps_down_factor` 0 the step is 4, and with 1 it is 8, before the rise or fall setting
    // scales it.
    const double step = (config.fps_down_factor + 1) * 4.0;
    if (bar.dir == BarDirection::rising) bar.level += step * config.decay_bar_rise;
    if (bar.dir == BarDirection::falling) bar.level -= step * config.decay_bar_fall;
    bar.level = std::clamp<double>(bar.level, 0, kFullVolume);
    // Reaching the target only turns the direction, so the sinking starts with the next refresh. A
    // target of 0 turns any bar at once.
    if (bar.level >= target) bar.dir = BarDirection::falling;
}

void refresh_track(const ViewColumn& column) {
    const int track = column.track;
    engine::tDECAY_BAR& bars = engine::decay_bar[track];
    move(bars.carrier, engine::tracks.carrier_output_level[track]);
    move(bars.modulator, engine::tracks.modulator_output_level[track]);
    // Uses the same motion, so the meter keeps pace with the operators' bars.
    move(engine::volume_bar[track], engine::volume_bar_target(track));

    const int carrier = round_half_even(bars.carrier.level);
    int modulator = round_half_even(bars.modulator.level);
    // A modulator that only colours the carrier is heard no louder than that.
    if (!engine::modulator_sounds(track))
        modulator = round_half_even(static_cast<double>(carrier * modulator) / kFullVolume);

    draw_analyser_columns(colors.analyzer_modulator, column.x, kModulatorWidth, modulator);
    // A drum with a single operator shows just the left bar; the right one is drawn as empty,
    // which clears its cells.
    draw_analyser_columns(colors.analyzer_carrier, column.x + kCarrierOffset, kCarrierWidth,
                          engine::is_single_operator_drum(track) ? 0 : carrier);
}

}  // namespace

void decay_bars_refresh() {
    base::trace("REALTIME:decay_bars_refresh");
    draw_analyser_columns(colors.analyzer_overallvol, kAnalyserLeftX, kVolumeBarWidth, engine::sound_volume);
    draw_analyser_columns(colors.analyzer_volumelvl, analyser_right_x() - 1, kVolumeBarWidth, engine::global_volume);
    for_each_view_column(refresh_track);
}

}  // namespace workspace
