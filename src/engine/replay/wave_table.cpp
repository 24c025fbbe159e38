/*
 * Keeps one half-wave table for all tracks and reads a vibrato or tremolo offset from it at each
 * step. Setting a shape replaces the table, so waves already running follow it from their next
 * step. The position stays in the caller's `WaveState`: its low bits index the table and the bit
 * above them gives the direction, which is why table sizes must be powers of two.
 */
#include "engine/replay/wave_table.hpp"

#include <algorithm>
#include <array>

#include "base/rounding.hpp"

namespace engine {
namespace {

constexpr int kDefaultSize = 32;
constexpr int kMaxSize = 256;
constexpr int kFullHeight = 256;  // the table's values stay below it
constexpr int kFirstLongShape = 0xF0;
constexpr base::BitField kShapeSpeed{0, 2}, kShapeLength{2, 2};

// The table holds half a wave, which is run through once downwards and once upwards.
using HalfWave = std::array<std::uint8_t, kMaxSize>;

constexpr HalfWave def_vibtrem_table = {0,   24,  49,  74,  97,  120, 141, 161, 180, 197, 212, 224, 235, 244, 250, 253,
                                        255, 253, 250, 244, 235, 224, 212, 197, 180, 161, 141, 120, 97,  74,  49,  24};

HalfWave vibtrem_table = def_vibtrem_table;
int vibtrem_table_size = kDefaultSize;
int vibtrem_speed_factor = 1;

template <class Height>
void build_triangle(int size, Height height_at) {
    // Entries past `size` keep old values, which the index mask never reaches.
    vibtrem_table_size = size;
    for (int i = 0; i < size; ++i) vibtrem_table[i] = height_at(std::min(i, size - i));
}

}  // namespace

void reset_vibtrem_table() {
    set_vibtrem_table(0);
    vibtrem_speed_factor = 1;
}

void set_vibtrem_table(int shape) {
    if (shape == 0) {
        vibtrem_table = def_vibtrem_table;
        vibtrem_table_size = kDefaultSize;
    } else if (shape < kFirstLongShape) {
        build_triangle(kDefaultSize,
                       [=](int step) { return base::round_half_even(step * shape / (kDefaultSize / 2.0)); });
    } else {
        // F6h, for example, gives 32 << 1 = 64 entries and a speed factor of 3.
        const int size = kDefaultSize << kShapeLength.get(shape);
        // The middle step gives 256 - 1 = 255, which still fits a byte; step 0 would give -1 and
        // is raised to 0.
        build_triangle(size, [=](int step) { return std::max(0, step * kFullHeight / (size / 2) - 1); });
        vibtrem_speed_factor = kShapeSpeed.get(shape) + 1;
    }
}

Deviation calc_vibtrem_shift(WaveState& state) {
    // The wrap at 512 is a multiple of the full wave, twice the table size, at every length, so it
    // causes no jump.
    state.position = (state.position + state.speed * vibtrem_speed_factor) % (2 * kMaxSize);
    return {
        .amount = state.depth * vibtrem_table[state.position & (vibtrem_table_size - 1)] / (kFullHeight / 2),
        .upwards = (state.position & vibtrem_table_size) != 0,
    };
}

}  // namespace engine
