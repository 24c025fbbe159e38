// Saving and loading whole songs, without the disk. An ordinary song should save in 0.3 s and load in 50 ms; the
// largest in 2 s and 0.2 s.
#include <benchmark/benchmark.h>

#include "drive/songs.hpp"
#include "formats/module.hpp"

namespace {

using namespace drive;
using engine::make_empty_song;

// Any writer with the signature of write_q9m fits, which is how write_q9t shares this function.
// Each iteration stores the size again, so the result of the write is used.
void save(benchmark::State& state, decltype(&formats::write_q9m) write, const Shape& shape) {
    const auto song = make_song(shape);
    for (auto _ : state) state.counters["bytes"] = write(song->data, song->patterns, {}).size();
}

// The file is made once, before the loop, so writing is not timed. The writer and reader passed in
// must be of the same format.
void load(benchmark::State& state, decltype(&formats::write_q9m) write, decltype(&formats::read_q9m) read,
          const Shape& shape) {
    const auto song = make_song(shape);
    const base::Bytes file = write(song->data, song->patterns, {});
    for (auto _ : state) {
        // Each read gets a new empty song, so nothing carries over from the last one. The
        // temporary lives until the whole condition is evaluated; making and freeing it is timed
        // as well.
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
