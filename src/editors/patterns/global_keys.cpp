#include "editors/patterns/global_keys.hpp"

#include "editors/patterns/recorder.hpp"
#include "engine/clock.hpp"
#include "engine/current_song.hpp"
#include "engine/idle.hpp"
#include "engine/volume.hpp"
#include "ui/keyboard.hpp"
#include "ui/window.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/pattern_cursor.hpp"
#include "workspace/recorder_state.hpp"
#include "workspace/views/status_display.hpp"

namespace editors {
namespace {

using namespace engine;
using namespace ui;
using namespace workspace;

// Refreshes between two slow steps of the timer's rate.
constexpr int kSlowStepRefreshes = 5;

// One of the two arrows always comes up first after a reset, and must not step away from it.
bool speed_reset_held = false;

void choose_octave() {
    if (ctrl_hotkeys_locked || !ctrl_pressed()) return;
    for (int octave = 1; octave <= kOctaves; ++octave) {
        if (key_is_down(static_cast<Scan>(static_cast<int>(Scan::digit1) + octave - 1))) {
            current_octave = octave;
            return;
        }
    }
}

void step_sound_volume(int step) {
    if (sound_volume + step < 0 || sound_volume + step > kFullVolume) return;
    sound_volume += step;
    reapply_all_volumes();
}

void change_sound_volume() {
    if (!alt_pressed() || ctrl_pressed()) return;
    if (key_is_down(Scan::num_plus) || (shift_pressed() && key_is_down(Scan::up))) {
        step_sound_volume(+1);
    } else if (key_is_down(Scan::num_minus) || (shift_pressed() && key_is_down(Scan::down))) {
        step_sound_volume(-1);
    }
}

void step_timer_rate(int step) {
    const int rate = timer_rate + timer_rate_shift + playback_speed_shift + step;
    if (step > 0 ? rate > kMaxInterruptRate : rate < kMinInterruptRate) return;

    const bool just_acted = fast_blink_phase && fast_blink_counter < kSlowStepRefreshes;
    if (just_acted && (shift_pressed() || speed_reset_held)) return;
    timer_rate_shift += step;
    speed_reset_held = false;
}

void tune_timer() {
    const bool up = key_is_down(Scan::up);
    const bool down = key_is_down(Scan::down);
    // With Tab the arrows pan the screen.
    if (!ctrl_pressed() || alt_pressed() || key_is_down(Scan::tab) || !(up || down)) return;

    if (up && down) {
        speed_reset_held = true;
        timer_rate_shift = shift_pressed() ? 0 : static_cast<int>(songdata.tempo_finetune);
    } else {
        step_timer_rate(up ? +1 : -1);
    }
    if (timer_rate_shift != songdata.tempo_finetune) song_untouched = false;
    flash_bpm();
    TimerSetup(interrupt_rate());
    keyboard_reset_buffer();
}

void erase_while_recording() {
    // In a window Backspace edits text, and in the pattern editor it clears a field and moves on to another line.
    if (!note_recorder || !key_is_down(Scan::backspace) || is_window_open()) return;
    if (ctrl_pressed()) {
        erase_recorded_notes(0, songdata.patt_len - 1);
    } else if (tracing) {
        erase_recorded_notes(current_line, current_line);
    }
}

}  // namespace

void process_global_keys() {
    choose_octave();
    change_sound_volume();
    tune_timer();
    erase_while_recording();
}

}  // namespace editors
