// Saving and loading whole songs, without the disk. An ordinary song should save in 0.3 s and load in 50 ms; the
// largest in 2 s and 0.2 s.
#include <benchmark/benchmark.h>

#include <random>

#include "formats/module.hpp"

namespace {

using namespace engine;

struct Shape {
    int patterns, tracks, lines, instruments;
    int percent_filled;
};
constexpr Shape kOrdinary = {.patterns = 24, .tracks = 18, .lines = 64, .instruments = 32, .percent_filled = 40};
constexpr Shape kLargest = {kPatterns, kTracks, kLines, kInstruments, 100};

// Random events repeat less than any music does, so these songs are hard cases for their size.
std::unique_ptr<Song> make_song(const Shape& shape) {
    std::minstd_rand random;
    const auto below = [&](int limit) { return static_cast<std::uint8_t>(random() % limit); };
    const auto any_command = [&] { return command(static_cast<Effect>(below(kEffectCount)), below(256)); };

    auto song = make_empty_song();
    for (int i = 1; i <= shape.instruments; ++i) {
        for (std::uint8_t& byte : base::writable_bytes_of(song->data.instruments[i])) byte = below(256);
        const base::ByteSpan macro = base::writable_bytes_of(song->data.fmreg_tables[i]);
        for (std::uint8_t& byte : macro.first(macro.size() * shape.percent_filled / 100)) byte = below(16);
    }
    for (int pattern = 0; pattern < shape.patterns; ++pattern) {
        for (int track = 1; track <= shape.tracks; ++track) {
            for (tCHUNK& event : std::span(song->patterns[pattern][track]).first(shape.lines)) {
                if (below(100) >= shape.percent_filled) continue;
                event = {below(kHighestNote), below(shape.instruments), {any_command(), any_command()}};
            }
        }
    }
    return song;
}

void save(benchmark::State& state, decltype(&formats::write_q9m) write, const Shape& shape) {
    const auto song = make_song(shape);
    for (auto _ : state) state.counters["bytes"] = write(song->data, song->patterns, {}).size();
}

void load(benchmark::State& state, decltype(&formats::write_q9m) write, decltype(&formats::read_q9m) read,
          const Shape& shape) {
    const auto song = make_song(shape);
    const base::Bytes file = write(song->data, song->patterns, {});
    for (auto _ : state) {
        if (!read(file, {}, *make_empty_song()).ok()) state.SkipWithError("the song did not load");
    }
}

using formats::read_q9m, formats::read_q9t, formats::write_q9m, formats::write_q9t;

BENCHMARK_CAPTURE(save, ordinary_module, write_q9m, kOrdinary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, ordinary_module, write_q9m, read_q9m, kOrdinary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(save, largest_module, write_q9m, kLargest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, largest_module, write_q9m, read_q9m, kLargest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(save, largest_tiny_module, write_q9t, kLargest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, largest_tiny_module, write_q9t, read_q9t, kLargest)->Unit(benchmark::kMillisecond);

}  // namespace
