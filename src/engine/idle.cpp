/*
 * Paces the redrawing of the live displays while the tracker waits. `idle_refresh` is meant to be
 * called over and over: it returns at once until enough ticks have passed, then advances the three
 * blink phases before the hooks draw. `play_status_str` takes its symbol from the same status
 * phase.
 */
#include "engine/idle.hpp"

#include "base/settings.hpp"
#include "engine/clock.hpp"
#include "engine/hooks.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"

namespace engine {
namespace {

// The refreshes that one phase of a blink lasts.
constexpr int kSlowBlink = 40;
constexpr int kFastBlink = 20;

// Glyphs of the screen font.
constexpr char kPlaySymbol = '\x10';
constexpr char kPauseSymbol = '\x08';
constexpr char kStepSymbol = '\x09';

int status_blink_counter = 0;
int line_blink_counter = 0;

void blink(bool& phase, int& counter, int period) {
    if (++counter < period) return;
    counter = 0;
    phase = !phase;
}

bool refresh_is_due() {
    // With an interrupt rate of 1000 and a factor of 1 the limit is 1000 / 100 * 2 = 20, so 21
    // ticks are needed.
    return !refresh_disabled && !idle_refresh_done &&
           idle_ticks > interrupt_rate() / 100 * (base::config.fps_down_factor + 1);
}

}  // namespace

std::string play_status_str() {
    // The blank in the off phase keeps the text at ten characters.
    const auto blinking = [](char symbol) { return status_blink_phase ? symbol : ' '; };
    if (play_status == isPlaying) {
        return std::string("PLAYiNG ") + blinking(debug_play_mode ? kStepSymbol : kPlaySymbol) + ' ';
    }
    if (play_status == isPaused) return std::string("PAUSED ") + blinking(kPauseSymbol) + "  ";
    return std::string("STOPPED ") + blinking(debug_play_mode ? kStepSymbol : ' ') + ' ';
}

void idle_refresh() {
    if (!refresh_is_due()) return;
    // Set before the hooks run, so that one of them calling back here does not start a second
    // refresh while the flag stands.
    idle_refresh_done = true;

    blink(status_blink_phase, status_blink_counter, kSlowBlink);
    blink(line_blink_phase, line_blink_counter, kSlowBlink);
    blink(fast_blink_phase, fast_blink_counter, kFastBlink);
    // Calling an empty `std::function` throws, hence the tests; the members of `hooks` start out
    // as functions that do nothing.
    if (blink_hook) blink_hook(status_blink_phase ? Blink::on : Blink::off);
    if (bpm_display_hook) bpm_display_hook();

    hooks.decay_bars_refresh();
    hooks.synchronize_screen();
    hooks.status_refresh();
    hooks.status_line_refresh();
    hooks.trace_update_proc();
    if (window_refresh_hook) window_refresh_hook();
}

}  // namespace engine
