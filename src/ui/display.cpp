#include "ui/display.hpp"

#include <optional>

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

std::optional<Renderer> renderer;

// The cursor as it is to be drawn now. It lights up whenever it moves, so that the eye can follow it.
Cursor blinking_cursor() {
    static Cursor last;
    static bool lit = true;
    const bool moved = text_cursor != last;
    if (moved || engine::cursor_blink_counter >= kCursorBlinkPeriod) {
        engine::cursor_blink_counter = 0;
        lit = moved || !lit;
        last = text_cursor;
    }
    return lit ? text_cursor : Cursor{text_cursor.pos, kHiddenCursor};
}

void show_frame() {
    engine::frame_skip_counter = 0;
    if (renderer) renderer->render(main_screen, blinking_cursor());
}

// Without a factor the retrace alone sets the pace.
bool frame_is_due() {
    const int factor = base::config.fps_down_factor;
    return !main_loop_active || factor == 0 || engine::frame_skip_counter > factor;
}

void synchronize_screen() {
    if (!main_loop_active || !renderer) return;
    base::trace("ZNKVUNIT:synchronize_screen");
    renderer->pan_to(current_pan());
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
    platform::idle();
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
