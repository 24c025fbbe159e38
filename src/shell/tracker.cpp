/*
 * Takes the program from its start to its exit in four stages: set-up on the text console, opening
 * of the main screen, the loop that alternates between the two editors, and shut-down. The order
 * matters, since each stage builds on the one before: the engine starts from the settings just
 * read, and shut-down undoes the timer, keyboard and screen set-up. A crash handler is in place
 * throughout, while rescue is on only until the main loop has ended.
 */
#include "shell/tracker.hpp"

#include <algorithm>

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "base/trace.hpp"
#include "editors/patterns/order_editor.hpp"
#include "editors/patterns/pattern_editor.hpp"
#include "engine/analyser.hpp"
#include "engine/chip_registers.hpp"
#include "engine/clock.hpp"
#include "engine/current_song.hpp"
#include "engine/idle.hpp"
#include "engine/playback.hpp"
#include "engine/register_map.hpp"
#include "engine/volume.hpp"
#include "platform/console.hpp"
#include "shell/config_reader.hpp"
#include "shell/console_screens.hpp"
#include "shell/hooks.hpp"
#include "shell/machine_checks.hpp"
#include "shell/main_screen.hpp"
#include "shell/rescue.hpp"
#include "ui/display.hpp"
#include "ui/keyboard.hpp"
#include "ui/palette.hpp"
#include "ui/window.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/pattern_cursor.hpp"

namespace shell {
namespace {

using base::config;
using namespace workspace;

constexpr int kTextFadeSteps = 32;
constexpr int kGraphicsFadeSteps = 20;
constexpr int kVolumeDropPerStep = 3;
constexpr int kRetracesToSettle = 10;

void start_engine() {
    debug_line("--- initializing player routine");
    // Chosen before init_player, so that whatever it writes through opl3out already goes by the
    // slow writer.
    if (config.opl_latency != 0) engine::opl3out = engine::opl_write_slow;
    engine::init_player();

    debug_line("--- initializing songdata");
    engine::tempo = config.init_tempo;
    engine::speed = config.init_speed;
    engine::init_songdata();
    current_octave = config.octave;
}

// All that happens before there is a window.
void start_on_console(std::span<const std::string> arguments) {
    show_program_banner();
    debug_mode = std::any_of(arguments.begin(), arguments.end(),
                             [](const std::string& argument) { return base::Lower(argument) == "/debug"; });
    debug_line("-------- DEBUG --------");

    // Taken here but printed last, so the figures show the memory that was free before the engine
    // was set up.
    const platform::FreeMemory memory = check_memory();
    check_display();
    debug_line("--- updating user configuration");
    // Has to run before start_engine, which takes the latency, tempo, speed and octave from
    // config.
    process_config_file(arguments);
    detect_mouse();
    find_sound_chip();
    start_engine();

    debug_line("--- executing program core");
    platform::console_write_line("Conventional memory: " + base::Num2Str(memory.conventional_kb) + 'k');
    platform::console_write_line("Extended memory: " + base::Num2Str(memory.extended_kb) + 'k');
}

void open_main_screen() {
    if (!ui::set_screen_mode()) halt_for_video();
    install_hooks();
    PROGRAM_SCREEN_init();
    POSITIONS_reset();
    ui::text_cursor.pos = pattern_cursor_cell();
    ui::ShowCursor();

    engine::init_timer_proc();
    ui::keyboard_init();
    engine::stop_playing();
    ui::redraw_proc();
    ui::force_redraw();

    if (ui::is_VESA_emulated_mode()) {
        ui::fade_in(kGraphicsFadeSteps, ui::keyboard_reset_buffer);
    } else {
        platform::WaitRetrace(kRetracesToSettle);
        ui::fade_in(kTextFadeSteps);
    }
}

// Enter leads from either editor to the other.
void main_loop() {
    base::trace_within("redirecting to main loop");
    const base::ScopedValue active(ui::main_loop_active, true);
    // Gets past the loop's condition whatever key was pressed last. After that, the key with which
    // an editor returns decides: Enter in the patterns opens the order, and Esc or F10 from either
    // ends the loop.
    current_key = ui::kEnter;
    while (current_key != ui::kEsc && current_key != ui::kF10 && !ui::quit_program) {
        editors::PATTERN_edit();
        if (current_key == ui::kEnter) editors::PATTERN_ORDER_edit();
    }
}

// In text mode the engine fades sound and screen together. In graphics mode the callback lowers
// the volume by 3 at a time and stops at 0, so 10 becomes 7 and 2 becomes 0.
void fade_away() {
    if (!tracing) ui::ShowCursor();
    ui::force_redraw();
    if (!ui::is_VESA_emulated_mode()) return engine::fade_out_playback(engine::Fade::sound_and_screen);

    ui::fade_out(kGraphicsFadeSteps, [] {
        engine::sound_volume = std::max(engine::sound_volume - kVolumeDropPerStep, 0);
        engine::reapply_all_volumes();
        ui::keyboard_reset_buffer();
    });
}

void shut_down() {
    fade_away();
    // Only after the fade, which needs the song still sounding.
    engine::stop_playing();
    engine::clear_analyser();
    engine::done_timer_proc();
    ui::keyboard_done();
    // The four-operator pairs are cleared while the chip is still in OPL3 mode, because this
    // register belongs to that mode, which the next write ends.
    engine::opl_write_bank2(engine::reg::kFourOpPairs, 0);
    engine::opl_write_bank2(engine::reg::kOpl3Mode, 0);
    engine::refresh_disabled = true;
    ui::leave_screen_mode();
    show_closing_screen();
}

}  // namespace

int run(std::span<const std::string> arguments) {
    platform::set_crash_handler(error_exit_proc);
    rescue_at_an_end(true);
    // Turns rescue off as well when an exception leaves before the call further down is reached.
    const base::ScopeExit no_rescue_after_the_end([] { rescue_at_an_end(false); });
    start_on_console(arguments);
    open_main_screen();
    main_loop();
    // Whatever unsaved work remains, the musician has chosen to let go.
    rescue_at_an_end(false);
    shut_down();
    platform::set_crash_handler(nullptr);
    return 0;
}

}  // namespace shell
