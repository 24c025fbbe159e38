/*
 * Drives the replay and all timekeeping from one timer interrupt. update_timer picks a rate that
 * the replay and macro ticks divide evenly, and timer_poll_proc then counts time, moves the song
 * clock and runs the replay when a tick is due, before finish_interrupt does the macro tick and
 * advances the counters. The two shifts change how often the interrupt comes but not the divisors,
 * so they speed up or slow down everything together. The counters are shared with the main
 * program, which reads and resets them.
 */
#include "engine/clock.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/settings.hpp"
#include "base/trace.hpp"
#include "engine/current_song.hpp"
#include "engine/hooks.hpp"
#include "engine/macros.hpp"
#include "engine/options.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "engine/timer_service.hpp"
#include "platform/machine.hpp"

namespace engine {
namespace {

constexpr int kLastSecond = 3599;
constexpr int kSlowestTimer = 19;  // Hz; the timer's divisor has 16 bits

bool timer_started = false;
int song_clock_ticks = 0;  // interrupts within the song clock's second

// May lie outside the limits, which is how the callers find the excess or the room that is left.
int unlimited_rate() { return timer_rate + timer_rate_shift + playback_speed_shift; }

// At least 1, so it can be divided by, and in 64 bits because a large tempo times the speed-up
// could overflow an int.
std::int64_t macro_rate() { return std::int64_t{std::max(tempo, 1)} * effective_macro_speedup(); }

// The lowest rate from the base up at which both ticks are whole numbers of interrupts.
int choose_timer_rate() {
    constexpr int kBaseRate = 250;
    constexpr int kSystemTimerBaseRate = 364;  // 20 times 18.2 Hz
    const int base_rate = tempo == kSystemTimerTempo && base::config.fix_18hz ? kSystemTimerBaseRate : kBaseRate;
    const std::int64_t step = macro_rate();
    // Rounds the base up to a multiple of the macro rate. Tempo 50 with speed-up 3 gives 150 macro
    // ticks a second, so 250 becomes 300: a replay tick every 6 interrupts and a macro tick every
    // 2. A macro rate above the limit is cut to 1000.
    return static_cast<int>(std::min<std::int64_t>((base_rate + step - 1) / step * step, kMaxInterruptRate));
}

void give_up_excess(int& shift) {
    // The shift is itself part of unlimited_rate, so a second call sees what the first gave up.
    // With timer rate 900 and a shift of 200, the excess of 100 leaves a shift of 100. A negative
    // shift cannot cause an excess and is left alone.
    if (shift > 0) shift -= std::clamp(unlimited_rate() - kMaxInterruptRate, 0, shift);
}

double bpm(int shift, int tempo, int speed, int rows_per_beat) {
    constexpr double kTimerLag = 0.02;
    const double pace = 1 + static_cast<double>(shift) / timer_rate - kTimerLag;
    // Tempo 50, speed 6 and 4 rows a beat, without a shift, give 0.98 * 50 * 60 / 6 / 4 = 122.5.
    return pace * tempo * 60 / std::max(speed, 1) / std::max(rows_per_beat, 1);
}

// Counts an interrupt, and says whether `period` of them had been counted before it.
bool period_is_over(int& count, int period, int restart_at) {
    const bool over = count >= period;
    // Restarting at 1 counts the present interrupt into the new period, so periods last exactly
    // `period` interrupts; restarting at 0 makes them one longer. A period of 0 is over every
    // time.
    count = over ? restart_at : count + 1;
    return over;
}

void count_real_time(int rate) {
    static int rate_tick_count = 0;
    static int rate_tick_count_100 = 0;
    if (period_is_over(rate_tick_count, rate, 1)) ++realtime_seconds;
    if (period_is_over(rate_tick_count_100, rate / 100, 1)) {
        ++cursor_blink_counter;
        ++frame_skip_counter;
    }
    // The flag is used up here, so whoever refreshes must set it again each time to hold the count
    // at 0.
    idle_ticks = idle_refresh_done ? 0 : idle_ticks + 1;
    idle_refresh_done = false;
}

void pace_panning(int rate) {
    constexpr double kPanStep = 0.2;
    static double pan_time = 0;  // in hundredths of a second
    pan_time += 100.0 / rate;
    // At rates below 500 a single interrupt exceeds the step and each one pans; at 1000 it takes
    // three.
    if (pan_time <= kPanStep) return;
    pan_time = 0;
    hooks.pan_screen();
}

void raise_refresh_flags(int rate) {
    static int count_100hz = 0, count_50hz = 0, count_20hz = 0;
    if (period_is_over(count_100hz, rate / 200, 0)) refresh_flag_100hz = true;
    if (period_is_over(count_50hz, rate / 50, 0)) refresh_flag_50hz = true;
    if (period_is_over(count_20hz, rate / 20, 0)) refresh_flag_20hz = true;
}

void run_song_clock(int rate) {
    const bool at_start = playing_order == 0 && playing_line == 0 && replay_ticks == last_row_tick;
    if (options.clock_restarts_with_song && at_start) reset_shown_clock();

    if (play_status == isPlaying && !stepping_halted()) {
        // In the interrupt that completes a second the count equals the rate, and 0 is shown
        // instead of 100. At rate 300, a count of 150 shows 50.
        song_centiseconds = song_clock_ticks < rate ? 100 * song_clock_ticks / rate : 0;
        if (period_is_over(song_clock_ticks, rate, 1)) ++song_seconds;
    } else if (stepping_halted() && !pattern_delay) {
        // While stepping is halted no real time counts, so the clock is set from the lengths of
        // the lines played.
        sync_song_clock();
    }
    if (song_seconds > kLastSecond) reset_shown_clock();
}

}  // namespace

int interrupt_rate() { return std::clamp(unlimited_rate(), kMinInterruptRate, kMaxInterruptRate); }

void update_timer(int new_tempo) {
    base::trace("ZNKVUNIT:update_timer");
    // Returns before `tempo` is stored, so the last real tempo stays in force for the divisions
    // elsewhere.
    if (new_tempo == 0) return TimerSetup(kSlowestTimer);
    tempo = new_tempo;
    timer_rate = choose_timer_rate();
    // The listener's temporary shift gives way first, and the song's own correction only if that
    // was not enough.
    give_up_excess(playback_speed_shift);
    give_up_excess(timer_rate_shift);
    TimerSetup(interrupt_rate());
}

void load_song_timing() {
    speed = songdata.speed;
    // Must precede update_timer, which derives the rate from it.
    macro_speedup = songdata.macro_speedup;
    update_timer(songdata.tempo);
}

void update_playback_speed(int delta) {
    base::trace("ZNKVUNIT:update_playback_speed");
    if (delta == 0) return;
    // Cuts the change to the room left: from 300, a delta of 800 becomes 700.
    playback_speed_shift += delta > 0 ? std::min(delta, kMaxInterruptRate - unlimited_rate())
                                      : std::max(delta, kMinInterruptRate - unlimited_rate());
    update_timer(tempo);
}

double calc_bpm(int tempo, int speed, int rows_per_beat) { return bpm(timer_rate_shift, tempo, speed, rows_per_beat); }

double calc_real_bpm(int tempo, int speed, int rows_per_beat) {
    return bpm(timer_rate_shift + playback_speed_shift, tempo, speed, rows_per_beat);
}

void TimerSetup(int hz) {
    base::trace("ZNKVUNIT:TimerSetup");
    // The old handler goes first, so that the same procedure is not installed twice.
    timer_remove_handler(timer_poll_proc);
    timer_install_handler(timer_poll_proc,
                          platform::kTimerClock / std::clamp(hz, kSlowestTimer, platform::kTimerClock));
}

void TimerDone() {
    base::trace("ZNKVUNIT:TimerDone");
    timer_remove_handler(timer_poll_proc);
}

void init_timer_proc() {
    base::trace("ZNKVUNIT:init_timer_proc");
    // A repeated call does nothing, which leaves a rate chosen by update_timer in place.
    if (!std::exchange(timer_started, true)) TimerSetup(kMinInterruptRate);
}

void done_timer_proc() {
    base::trace("ZNKVUNIT:done_timer_proc");
    if (std::exchange(timer_started, false)) TimerDone();
}

void timer_poll_proc() {
    const base::InterruptTrace trace("ZNKVUNIT:timer_poll_proc");
    const base::ScopedValue main_program_step(base::trace_step_prev);
    const int rate = interrupt_rate();
    if (options.paces_editor) {
        count_real_time(rate);
        pace_panning(rate);
    } else {
        raise_refresh_flags(rate);
        // In the player a forbidden replay stops the macro ticks and the counters as well; in the
        // editor those go on.
        if (replay_forbidden) return;
    }

    run_song_clock(rate);
    if (!replay_forbidden && (tick_counter == 0 || fast_forward || rewind)) _poll_proc();
    finish_interrupt();
}

void finish_interrupt() {
    if (macro_tick_counter == 0) macro_poll_proc();
    // Uses timer_rate and not the shifted rate. At 300 and tempo 50 the counter runs from 0 to 5,
    // and the next tick falls due on its return to 0.
    if (++tick_counter >= timer_rate / std::max(tempo, 1)) tick_counter = 0;
    // If the macro rate exceeds the timer rate, the quotient is 0 and a macro tick comes at every
    // interrupt.
    if (++macro_tick_counter >= timer_rate / macro_rate()) macro_tick_counter = 0;
}

void advance_song_time(int ticks) {
    // A line of 6 ticks at tempo 50 adds 0.12 seconds. The shifts are left out, so this is the
    // song's length at normal speed.
    song_time += static_cast<double>(ticks) / std::max(tempo, 1);
    if (song_time > kLastSecond) song_time = 0;
}

void sync_song_clock() {
    song_seconds = static_cast<int>(song_time);
    song_centiseconds = static_cast<int>(song_time * 100) % 100;
    // Lets run_song_clock carry on from the same point: 75.5 seconds shows 75 and 50, and at rate
    // 300 the count becomes 150.
    song_clock_ticks = song_centiseconds * interrupt_rate() / 100;
}

void reset_shown_clock() { song_seconds = song_centiseconds = song_clock_ticks = 0; }

void reset_song_clock() {
    song_time = 0;
    reset_shown_clock();
}

}  // namespace engine
