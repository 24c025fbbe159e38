// What the live views cost in the largest layout, pixels included, when a full pattern scrolls by a line.
#include "shell/main_screen.hpp"

#include <benchmark/benchmark.h>

#include "base/settings.hpp"
#include "engine/current_song.hpp"
#include "shell/hooks.hpp"
#include "ui/display.hpp"
#include "ui/window.hpp"
#include "workspace/event_area.hpp"
#include "workspace/pattern_cursor.hpp"

namespace {

void redraw_180x60(benchmark::State& state) {
    base::config.screen_mode = 2;
    if (!ui::set_screen_mode()) return state.SkipWithError("no display");
    shell::install_hooks();
    engine::init_songdata();
    workspace::whole_pattern().for_each([](int track, int line) {
        // From 1 to 47, never 0, so no event lacks a note or an instrument. Neighbouring lines
        // differ by 17 modulo 47, so a scroll by one line changes what every track shows in each
        // row.
        const auto value = static_cast<std::uint8_t>(1 + (track * 31 + line * 17) % 47);
        const engine::Command command = engine::command(engine::Effect{value}, value * 17);
        engine::put_chunk(0, line, track, {value, value, {command, command}});
    });

    for (auto _ : state) {
        // Moves between two neighbouring lines, so that every iteration has a scroll to draw.
        // Whatever the line was at first, the first iteration goes to 30.
        workspace::current_line = workspace::current_line == 30 ? 31 : 30;
        shell::PROGRAM_SCREEN_init();
        ui::redraw_proc();
        ui::force_redraw();
    }
    ui::leave_screen_mode();
}
BENCHMARK(redraw_180x60)->Unit(benchmark::kMicrosecond);

}  // namespace
