// The real back end, on SDL's dummy drivers unless the environment names others: what idling costs, and how long the
// audio callback is kept waiting (the sound gaps beyond 5 ms).
#include "platform/sdl/desktop.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>

#include "platform/display.hpp"
#include "platform/files.hpp"
#include "platform/keyboard.hpp"
#include "platform/machine.hpp"

namespace {

using namespace platform;

constexpr Size kLargestLayout{1440, 960};

void measure_on_desktop(benchmark::State& state, const std::function<void()>& step) {
    setenv("SDL_VIDEODRIVER", "dummy", /*replace=*/0);
    setenv("SDL_AUDIODRIVER", "dummy", /*replace=*/0);

    // The function handed to run_on_desktop() captures nothing, so it finds the work through this
    // static, which a lambda may name without capturing it. The body refers to the caller's state
    // and step, so every call assigns it anew.
    static std::function<void()> body;
    body = [&] {
        open_display({.picture = kLargestLayout, .view = kLargestLayout, .title = "bench"});
        set_timer_divisor(kTimerClock / 250);
        set_timer_interrupt([] {});
        wait_retrace(10);

        // std::clock() counts the processor time of all threads of the process, so work done
        // beside the loop counts too. The rate divides it by real time, since each row asks for
        // UseRealTime(): 0.03 s of processor time in 3 s gives 0.01 of a core.
        const std::clock_t start = std::clock();
        for (auto _ : state) step();
        const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        state.counters["core_share"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
        state.counters["audio_wait_ms"] = longest_audio_wait_ms();

        set_timer_interrupt(nullptr);
        close_display();
    };
    run_on_desktop([](std::span<const std::string>) { return body(), 0; }, 0, nullptr);
}

void idle_key_loop(benchmark::State& state) {
    measure_on_desktop(state, [] {
        idle();
        key_waiting();
    });
}

void whole_picture_every_frame(benchmark::State& state) {
    measure_on_desktop(state, [] {
        mark_rows_changed(0, kLargestLayout.height);
        idle();
    });
}

void save_and_list(benchmark::State& state) {
    const std::string path = std::filesystem::temp_directory_path() / "zenkovra-bench.q9m";
    const std::vector<std::uint8_t> largest_song(4 << 20);
    measure_on_desktop(state, [&] {
        if (save_file(path, largest_song) != SaveResult::saved) state.SkipWithError("cannot save");
        benchmark::DoNotOptimize(list_directory("/usr/bin"));
    });
    std::filesystem::remove(path);
}

// Given the number of iterations, the library does not try ever larger counts first, so the
// desktop is not opened again and again to find one.
BENCHMARK(idle_key_loop)->Iterations(3 * kRetraceRate)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(whole_picture_every_frame)->Iterations(kRetraceRate)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(save_and_list)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
