// The replay clock: how fast the timer interrupt comes, and the ticks and times that are counted off it.
#pragma once

namespace engine {

inline int tempo = 50;         // replay ticks a second
inline int speed = 6;          // replay ticks a line; 0 acts as 1
inline int macro_speedup = 1;  // macro ticks a replay tick

inline int ticks_per_line() { return speed > 0 ? speed : 1; }
inline int effective_macro_speedup() { return macro_speedup > 0 ? macro_speedup : 1; }

// The ticks are divided from `timer_rate` alone, so the two shifts make the whole replay faster or slower.
inline int timer_rate = 50;           // in Hz
inline int timer_rate_shift = 0;      // the song's correction
inline int playback_speed_shift = 0;  // until playback stops

inline constexpr int kMinInterruptRate = 50;
inline constexpr int kMaxInterruptRate = 1000;

// The sum of the three, within the limits.
int interrupt_rate();

// Sets `tempo` and the rate that suits it and `macro_speedup`. Tempo 0 only slows the timer to a crawl.
void update_timer(int new_tempo);
// Takes tempo, speed and macro speed-up from the song.
void load_song_timing();
// Changes `playback_speed_shift` as far as the limits allow.
void update_playback_speed(int delta);

// A speed or a number of rows of 0 counts as 1.
double calc_bpm(int tempo, int speed, int rows_per_beat);
// With `playback_speed_shift`.
double calc_real_bpm(int tempo, int speed, int rows_per_beat);

// Runs `timer_poll_proc` so many times a second.
void TimerSetup(int hz);
void TimerDone();
// The timer runs from start-up to shut-down, whether a song plays or not.
void init_timer_proc();
void done_timer_proc();

// The timer's handler.
void timer_poll_proc();

// Interrupts counted towards the next tick, which is due at 0.
inline int tick_counter = 0;
inline int macro_tick_counter = 0;

// What follows an interrupt's replay tick, or the lack of one: the macro tick if it is due, and the counting.
void finish_interrupt();

// The song clock that is shown, and the sum of the played lines' lengths from which it is set after a seek.
inline int song_seconds = 0;  // wraps after an hour
inline int song_centiseconds = 0;
inline double song_time = 0;

void advance_song_time(int ticks);
void sync_song_clock();
void reset_shown_clock();
// Zeroes `song_time` too.
void reset_song_clock();

// Counted up by the timer and zeroed by those who use them.
inline int realtime_seconds = 0;      // since the last key
inline int cursor_blink_counter = 0;  // hundredths of a second
inline int frame_skip_counter = 0;    // hundredths of a second
inline int idle_ticks = 0;            // interrupts since `idle_refresh_done` was set
inline bool idle_refresh_done = false;

// Set by the timer and cleared by the player's main loop when it has redrawn.
inline bool refresh_flag_100hz = false;
inline bool refresh_flag_50hz = false;
inline bool refresh_flag_20hz = false;

}  // namespace engine
