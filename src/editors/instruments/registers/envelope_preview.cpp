/*
 * Turns an operator's register values into columns of bars with a ruler beneath. The values become
 * four phases, which hold the curve's value column by column; the bars are then drawn from left to
 * right, scaled by loudness, and the ruler takes its spans from the sizes of the same phases. Bars
 * and letters stay aligned because both read one set of phases.
 */
#include "editors/instruments/registers/envelope_preview.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/rounding.hpp"
#include "base/strings.hpp"
#include "engine/effect_state.hpp"
#include "ui/glyphs.hpp"
#include "workspace/macros/bar_graph.hpp"

namespace editors::registers {
namespace {

using namespace ui;

constexpr int kGraphHeight = kPreviewHeight - 2;
constexpr int kFastest = 15;
constexpr double kPeak = 128;
constexpr double kDropPerSustainStep = 8;

// The envelope's value in each column of a phase.
using Phase = std::vector<double>;

// 1 stays 1 and 15 stays 15.
int log_scaled(int value) {
    // Zero means that the phase does not take place, and it has no logarithm.
    if (value == 0) return 0;
    // A 2 gives 15 * 0.693 / 2.708 = 3.84, so 4. The lower limit is for 1, whose logarithm is 0.
    return std::max(1, base::round_half_even(kFastest * std::log(value) / std::log(kFastest)));
}

// Without the starting value. A phase that does not take place leaves one column empty.
Phase ramp(double from, double to, int rate) {
    if (rate == 0) return {0};
    // Rate 15 takes one column and rate 1 takes 15.
    const int columns = kFastest + 1 - rate;
    Phase phase;
    for (int column = 1; column <= columns; ++column) phase.push_back(from + (to - from) * column / columns);
    return phase;
}

std::array<Phase, 4> phases_of(const Envelope& envelope) {
    const int release = log_scaled(envelope.release);
    // Without a decay the level stays at the peak, whatever the sustain register holds.
    const int sustain = envelope.decay == 0 ? 0 : log_scaled(envelope.sustain);
    const int decay = envelope.decay == 0 && release != 0 ? kFastest : log_scaled(envelope.decay);
    const double held = kPeak - kDropPerSustainStep * sustain;

    int held_columns = sustain;
    if (release != 0) held_columns = envelope.sustained ? std::max(sustain, 1) : 1;

    // The release's last step is silence, which takes no column.
    Phase fading = ramp(held, 0, release);
    // Rate 15 leaves nothing here, and neither does a release of 0. At their widest the phases
    // take 15 + 15 + 15 + 14 columns, and the ruler's end mark fills the 60th of the preview.
    fading.pop_back();
    return {ramp(0, kPeak, log_scaled(envelope.attack)), ramp(kPeak, held, decay),
            held_columns == 0 ? Phase{0} : Phase(held_columns, held), fading};
}

void draw_column(int x, int top, int height, Attr attr) {
    const std::string bar = workspace::_gfx_bar_str(workspace::BarDirection::up, height);
    ShowVStr(x, top + kGraphHeight - base::length(bar), bar, attr);
}

void draw_ruler(Point corner, const std::array<Phase, 4>& phases, bool dies_away, Attr attr) {
    std::string ticks;
    std::string letters;
    // A release of 0 never comes: it has no span and no end.
    const int spans = dies_away ? 4 : 3;
    for (int i = 0; i < spans; ++i) {
        const int span = static_cast<int>(phases[i].size());
        if (span == 0) continue;  // the fastest release is over at once and takes no column
        ticks += base::PadStrRight({&glyph::kDottedVertical, 1}, span);
        letters += base::PadStrRight(std::string{"ADSR"[i]}, span, glyph::kDot);
    }
    if (dies_away) {
        ticks += glyph::kDottedVertical;
        letters += glyph::kEnvelopeEnd;
    }
    ShowStr(corner.x, corner.y, ticks, attr);
    ShowStr(corner.x, corner.y + 1, base::PadStrRight(letters, kPreviewWidth, glyph::kDot), attr);
}

}  // namespace

void _show_adsr(Point corner, const Envelope& envelope, Attr colour1, Attr colour2, Attr ruler_attr) {
    const std::array<Phase, 4> phases = phases_of(envelope);
    int x = corner.x;
    for (const Phase& phase : phases) {
        // Compares addresses, so the loop has to go by reference.
        const bool after_key_off = envelope.sustained && &phase == &phases.back();
        for (const double value : phase) {
            const int height = base::round_half_even(envelope.loudness * value / engine::kFullVolume);
            draw_column(x++, corner.y, height, after_key_off ? colour2 : colour1);
        }
    }
    draw_ruler({corner.x, corner.y + kGraphHeight}, phases, envelope.release != 0, ruler_attr);
}

}  // namespace editors::registers
