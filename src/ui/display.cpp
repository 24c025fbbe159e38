#include "ui/display.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/settings.hpp"
#include "base/trace.hpp"
#include "engine/clock.hpp"
#include "engine/hooks.hpp"
#include "engine/idle.hpp"
#include "platform/machine.hpp"
#include "ui/palette.hpp"
#include "ui/panning.hpp"
#include "ui/renderer.hpp"

namespace ui {
namespace {

constexpr int kCursorBlinkPeriod = 13;  // hundredths of a second

// Longer than any phase of a blinking mark: those count refreshes, and would slow down in a doze.
constexpr int kSecondsBeforeDozing = 3;
constexpr int kStillFramesBeforeDozing = 2 * platform::kRetraceRate;

std::optional<Renderer> renderer;
int still_frames = 0;

// The cursor as it is to be drawn now. It lights up whenever it moves, so that the eye can follow it.
Cursor blinking_cursor() {
    static Cursor last;
    static bool cursor_blink_phase = true;
    const bool moved = text_cursor != last;
    if (moved || engine::cursor_blink_counter >= kCursorBlinkPeriod) {
        engine::cursor_blink_counter = 0;
        cursor_blink_phase = moved || !cursor_blink_phase;
        last = text_cursor;
    }
    return cursor_blink_phase ? text_cursor : Cursor{text_cursor.pos, kHiddenCursor};
}

void show_frame() {
    engine::frame_skip_counter = 0;
    const bool changed = renderer && renderer->render(main_screen, blinking_cursor());
    still_frames = changed ? 0 : std::min(still_frames + 1, kStillFramesBeforeDozing);
}

bool only_the_cursor_moves() {
    return still_frames == kStillFramesBeforeDozing && engine::realtime_seconds >= kSecondsBeforeDozing;
}

// The timer's "hundredth" is a whole number of its interrupts, and those come in the audio device's bursts.
int milliseconds_to_next_blink() {
    constexpr int kBurstMilliseconds = 10;
    const int rate = engine::interrupt_rate();
    return (kCursorBlinkPeriod - engine::cursor_blink_counter) * std::max(rate / 100, 1) * 1000 / rate +
           kBurstMilliseconds;
}

// Without a factor the retrace alone sets the pace.
bool frame_is_due() {
    const int factor = base::config.fps_down_factor;
    return !main_loop_active || factor == 0 || engine::frame_skip_counter > factor;
}

void synchronize_screen() {
    if (!main_loop_active || !renderer) return;
    base::trace("ZNKVUNIT:synchronize_screen");
    static platform::Point pan;
    if (std::exchange(pan, current_pan()) != current_pan()) still_frames = 0;
    renderer->pan_to(pan);
}

}  // namespace

bool set_screen_mode() {
    TxtScrIO_Init();
    if (!platform::display_present()) return false;

    const VideoMode mode = configured_video_mode();
    renderer.emplace(mode);
    set_text_palette();
    platform::open_display({.picture = renderer->picture_size(), .view = renderer->view_size(), .title = "zenkovra"});
    if (platform::pixels().empty()) {
        renderer.reset();
        return false;
    }
    init_panning(mode);
    HideCursor();

    // A fade is paced by its palette steps; a second wait for each frame would make it twice as long.
    engine::hooks.draw_screen = force_redraw;
    engine::hooks.dim_palette = [](int step) { dim_palette(step, engine::kFadeSteps); };
    engine::hooks.pan_screen = pan_by_keys;
    engine::hooks.synchronize_screen = synchronize_screen;
    return true;
}

void leave_screen_mode() {
    renderer.reset();
    platform::close_display();
}

void draw_screen() {
    if (frame_is_due()) show_frame();
    only_the_cursor_moves() ? platform::doze(milliseconds_to_next_blink()) : platform::idle();
}

void force_redraw() {
    show_frame();
    // The window takes the frame whenever the processor is given away.
    const platform::ProcessorReleased present;
}

void idle_step() {
    engine::idle_refresh();
    draw_screen();
}

}  // namespace ui
