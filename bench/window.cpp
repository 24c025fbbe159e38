// The window's part of a frame, for the default layout of 90 x 40 cells showing a pattern full of events, at the scales
// at which it opens on desktops of 1920 x 1080 and 2560 x 1440: scaling a whole frame as the window does, copying the
// rows that repeat the one above, and presenting the pattern as it moves on by a line, as it does while a song plays.
#include "platform/sdl/window.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "base/settings.hpp"
#include "full_pattern.hpp"
#include "platform/host.hpp"
#include "platform/sdl/scaler.hpp"
#include "shell/main_screen.hpp"
#include "ui/display.hpp"
#include "ui/palette.hpp"
#include "workspace/pattern_cursor.hpp"
#include "workspace/views/pattern_view.hpp"
#include "workspace/views/status_display.hpp"

namespace {

using platform::Monitor;
using platform::Size;
using platform::sdl::Scaler;

// The display as it shows the pattern at one line, and as it shows it at the next.
struct Frames {
    Monitor before;
    Monitor after;
};

const Frames& scrolled_pattern() {
    static const Frames frames = [] {
        base::config.screen_mode = 0;
        if (!ui::set_screen_mode()) throw std::runtime_error("no display");
        ui::dim_palette(1, 1);
        bench::fill_pattern();
        shell::PROGRAM_SCREEN_init();
        const auto at_line = [](int line) {
            workspace::current_line = line;
            workspace::refresh_views();
            workspace::status_refresh();
            ui::force_redraw();
            return platform::monitor();
        };
        Frames shown{.before = at_line(64), .after = at_line(65)};
        ui::leave_screen_mode();
        return shown;
    }();
    return frames;
}

Size scaled(Size view, int quarters) { return {view.width * quarters / 4, view.height * quarters / 4}; }

void scale_frame(benchmark::State& state, int quarters) {
    const Monitor& shown = scrolled_pattern().before;
    const Size size = scaled(shown.view, quarters);
    Scaler scaler(shown.view, size);
    std::vector<Scaler::Pixel> window(size.width * size.height);
    for (auto _ : state) {
        scaler.look_at({shown.pixels.data(), shown.picture.width}, shown.palette);
        for (int y = 0; y < size.height; ++y) {
            Scaler::Pixel* const row = &window[y * size.width];
            if (scaler.repeats_row_above(y)) {
                std::memcpy(row, row - size.width, size.width * sizeof(Scaler::Pixel));
            } else {
                scaler.draw(y, {0, size.width}, row);
            }
        }
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(scale_frame, 1.5x, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(scale_frame, 2x, 8)->Unit(benchmark::kMicrosecond);

// From the display's changes to the window's surface, on SDL's dummy driver: what sending them to the screen costs on
// top of this depends on the window system.
void present_scrolled_pattern(benchmark::State& state, Size desktop) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!platform::sdl::connect_to_display()) return state.SkipWithError("no video");
    Frames frames = scrolled_pattern();
    {
        platform::sdl::Window window(frames.before.view, "bench", desktop);
        window.collect(frames.before);
        window.present();
        bool at_next_line = false;
        for (auto _ : state) {
            at_next_line = !at_next_line;
            Monitor& shown = at_next_line ? frames.after : frames.before;
            shown.changed_rows.assign(shown.picture.height, true);
            shown.changed = true;
            window.collect(shown);
            window.present();
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK_CAPTURE(present_scrolled_pattern, 1.5x, Size{1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(present_scrolled_pattern, 2x, Size{2560, 1440})->Unit(benchmark::kMicrosecond);

}  // namespace
