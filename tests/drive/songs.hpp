// Songs of a given size, for the benchmarks that save, load and play them, and the tests that need a large one.
#pragma once

#include <memory>
#include <random>

#include "base/bytes.hpp"
#include "engine/song.hpp"

namespace drive {

struct Shape {
    int patterns, tracks, lines, instruments;
    int percent_filled;
};
inline constexpr Shape kOrdinary = {.patterns = 24, .tracks = 18, .lines = 64, .instruments = 32, .percent_filled = 40};
inline constexpr Shape kLargest = {engine::kPatterns, engine::kTracks, engine::kLines, engine::kInstruments, 100};

// Random events repeat less than any music does, so these songs are hard cases for their size.
inline std::unique_ptr<engine::Song> make_song(const Shape& shape) {
    using namespace engine;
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

}  // namespace drive
