// Listing a huge directory for the file selector, which should take under 0.2 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "ui/directory_listing.hpp"

namespace {

void list_10000_files(benchmark::State& state) {
    const auto directory = std::filesystem::temp_directory_path() / "zenkovra-bench-listing";
    std::filesystem::create_directory(directory);
    for (int i = 0; i < 10'000; ++i) std::ofstream(directory / ("Song Number " + std::to_string(i) + ".q9m"));
    for (auto _ : state) benchmark::DoNotOptimize(ui::make_stream(directory.string() + "/", {"*.rad", "*.q9m"}, 48));
    std::filesystem::remove_all(directory);
}
BENCHMARK(list_10000_files)->Unit(benchmark::kMillisecond);

}  // namespace
