// A full redraw of the largest layout: the order box and a pattern full of events, down to the pixels. It should take
// under 2 ms.
#include <benchmark/benchmark.h>

#include "base/settings.hpp"
#include "full_pattern.hpp"
#include "shell/main_screen.hpp"
#include "ui/display.hpp"
#include "ui/screen.hpp"
#include "workspace/views/analyser.hpp"
#include "workspace/views/pattern_view.hpp"
#include "workspace/views/status_display.hpp"

namespace {

using bench::fill_pattern;

enum class Redraw { scrolled_pattern, whole_screen };

void redraw(benchmark::State& state, Redraw what) {
    base::config.screen_mode = 2;
    if (!ui::set_screen_mode()) return state.SkipWithError("no display");
    fill_pattern();
    shell::PROGRAM_SCREEN_init();

    int frame = 0;
    for (auto _ : state) {
        workspace::current_line = 64 + ++frame % 128;
        if (what == Redraw::whole_screen) shell::PROGRAM_SCREEN_init();
        workspace::refresh_views();
        workspace::status_refresh();
        workspace::decay_bars_refresh();
        // Only cells that changed become pixels, so make it all of them.
        if (what == Redraw::whole_screen) {
            for (ui::Cell& cell : ui::main_screen.cells) cell.attribute = static_cast<std::uint8_t>(frame);
        }
        ui::force_redraw();
    }
    ui::leave_screen_mode();
}
BENCHMARK_CAPTURE(redraw, 180x60_scrolled_pattern, Redraw::scrolled_pattern)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(redraw, 180x60_whole_screen, Redraw::whole_screen)->Unit(benchmark::kMicrosecond);

}  // namespace
