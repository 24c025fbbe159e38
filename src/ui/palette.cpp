/*
 * Derives palettes from the configured colours and hands them to the display, either scaled for a
 * fade or darkened by a fixed amount for the screen saver. Both fades are built from
 * `dim_palette`, which records in `faded_out` whether the last step was black, and a fade that has
 * nothing to do returns at once. The saver leaves that flag alone.
 */
#include "ui/palette.hpp"

#include <algorithm>

#include "base/settings.hpp"
#include "base/trace.hpp"
#include "engine/clock.hpp"
#include "engine/idle.hpp"
#include "platform/display.hpp"
#include "platform/keyboard.hpp"
#include "platform/machine.hpp"
#include "ui/display.hpp"
#include "ui/keyboard.hpp"

namespace ui {
namespace {

using base::config;

constexpr int kSaverSteps = 32;

bool faded_out = false;

// The configured colours, with each component changed as `shade` says.
template <class Shade>
platform::Palette text_palette(Shade shade) {
    // The result is cut to a byte, so `shade` must stay within 0 to 255.
    const auto shaded = [&](int component) { return static_cast<std::uint8_t>(shade(component)); };
    platform::Palette palette{};
    std::transform(config.palette.begin(), config.palette.end(), palette.begin(), [&](const base::tRGB& color) {
        return platform::Rgb{shaded(color.r), shaded(color.g), shaded(color.b)};
    });
    return palette;
}

// Colour 0 is the background, which keeps its tint.
void saver_step(int darker_by) {
    // Subtracts instead of scaling, so bright colours outlast dark ones: after 32 steps a
    // component of 40 is at 8, while one of 20 has been at 0 since step 20.
    platform::Palette palette = text_palette([=](int component) { return std::max(component - darker_by, 0); });
    palette[0] = platform::palette()[0];
    platform::set_palette(palette);
    engine::idle_refresh();
    force_redraw();
    platform::WaitRetrace();
    platform::clear_key_queue();
}

}  // namespace

void set_text_palette() {
    platform::set_palette({});
    faded_out = true;
}

void dim_palette(int step, int fade_steps) {
    platform::WaitRetrace();
    // Multiplies before it divides, as `step / fade_steps` alone would be 0 for every step but the
    // last.
    platform::set_palette(text_palette([=](int component) { return component * step / fade_steps; }));
    faded_out = step == 0;
}

void fade_in(int fade_steps, const std::function<void()>& after_step) {
    if (!faded_out) return;
    for (int step = 1; step <= fade_steps; ++step) {
        dim_palette(step, fade_steps);
        if (after_step) after_step();
    }
}

void fade_out(int fade_steps, const std::function<void()>& after_step) {
    if (faded_out) return;
    // Starts one step below full brightness, which is already on the screen, and ends at 0, which
    // sets `faded_out`.
    for (int step = fade_steps - 1; step >= 0; --step) {
        dim_palette(step, fade_steps);
        if (after_step) after_step();
    }
}

void screen_saver() {
    if (config.ssaver_time == 0) return;
    base::trace("ZNKVKEYB:screen_saver");

    base::trace("ZNKVKEYB:screen_saver:fadeout");
    for (int step = 1; step <= kSaverSteps; ++step) saver_step(step);
    while (engine::realtime_seconds >= config.ssaver_time && !every_read_gives_esc()) idle_step();
    base::trace("ZNKVKEYB:screen_saver:fadein");
    // Step 0 subtracts nothing and so brings the configured colours back exactly.
    for (int step = kSaverSteps - 1; step >= 0; --step) saver_step(step);
}

}  // namespace ui
