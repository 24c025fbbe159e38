// What the text screen costs: a frame in which every cell changed, one in which none did, and a huge directory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "base/settings.hpp"
#include "ui/directory_listing.hpp"
#include "ui/display.hpp"
#include "ui/screen.hpp"

namespace {

void render_frames(benchmark::State& state, int attr_step) {
    base::config.screen_mode = 2;
    if (!ui::set_screen_mode()) return state.SkipWithError("no display");
    std::string text;
    // One character for each cell; the cast wraps after 256, so the text runs through all
    // character values again and again.
    for (int cell = 0; cell < ui::Screen::kCells; ++cell) text += static_cast<char>(cell);

    ui::Attr attr = 0;
    ui::ShowStr(1, 1, text, attr);
    for (auto _ : state) {
        // A new attribute for the whole text makes each cell differ from the last frame. With a
        // step of 0 nothing is written, and the loop times a redraw of an unchanged screen.
        if (attr_step != 0) ui::ShowStr(1, 1, text, attr += attr_step);
        ui::force_redraw();
    }
    ui::leave_screen_mode();
}
BENCHMARK_CAPTURE(render_frames, 180x60_all_changed, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(render_frames, 180x60_unchanged, 0)->Unit(benchmark::kMicrosecond);

void list_10000_files(benchmark::State& state) {
    const auto directory = std::filesystem::temp_directory_path() / "zenkovra-bench-listing";
    std::filesystem::create_directory(directory);
    // Made before the timed loop, so only the listing is measured. All the names match the second
    // pattern and none the first.
    for (int i = 0; i < 10'000; ++i) std::ofstream(directory / ("Song Number " + std::to_string(i) + ".q9m"));
    for (auto _ : state) benchmark::DoNotOptimize(ui::make_stream(directory.string() + "/", {"*.rad", "*.q9m"}, 48));
    std::filesystem::remove_all(directory);
}
BENCHMARK(list_10000_files)->Unit(benchmark::kMillisecond);

}  // namespace
