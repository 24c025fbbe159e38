// How much faster than real time the chip renders, by load and by the number of frames asked for at a time.
#include "platform/chip/chip.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using platform::chip::Chip;
using platform::chip::Frame;
using platform::chip::kSampleRate;

constexpr int kChannels = 18;

int channel_offset(int channel) { return channel / 9 * 0x100 + channel % 9; }
int operator_offset(int channel) { return channel / 9 * 0x100 + channel % 9 / 3 * 8 + channel % 3; }

// Feedback, tremolo and vibrato, and an envelope that keeps moving.
void set_up_voice(Chip& chip, int channel) {
    for (const int op : {operator_offset(channel), operator_offset(channel) + 3}) {
        chip.write(0x20 + op, 0xC1);
        chip.write(0x40 + op, 0x10);
        chip.write(0x60 + op, 0xA4);
        chip.write(0x80 + op, 0x44);
        chip.write(0xE0 + op, channel % 8);
    }
    chip.write(0xC0 + channel_offset(channel), 0x3A);
    chip.write(0xA0 + channel_offset(channel), 0x40 + 7 * channel);
}

void strike(Chip& chip, int channels) {
    Frame gap[2];
    for (int channel = 0; channel < channels; ++channel) chip.write(0xB0 + channel_offset(channel), 0x11);
    chip.render(gap);
    for (int channel = 0; channel < channels; ++channel) chip.write(0xB0 + channel_offset(channel), 0x31);
}

// A channel that is tuned but not struck is silent with its phase still running, as after a note.
void render(benchmark::State& state, int tuned_channels, int struck_channels) {
    Chip chip;
    chip.write(0x105, 1);
    for (int channel = 0; channel < tuned_channels; ++channel) set_up_voice(chip, channel);

    std::vector<Frame> frames(state.range(0));
    const int calls = kSampleRate / 2 / static_cast<int>(frames.size());
    for (auto _ : state) {
        strike(chip, struck_channels);
        for (int call = 0; call < calls; ++call) chip.render(frames);
        benchmark::DoNotOptimize(frames.data());
    }
    const double seconds = static_cast<double>(calls * frames.size()) / kSampleRate;
    state.counters["times_real_time"] = {seconds, benchmark::Counter::kIsIterationInvariantRate};
}

void call_lengths(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1)->Arg(16)->Arg(1000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(render, all_sounding, kChannels, kChannels)->Apply(call_lengths);
BENCHMARK_CAPTURE(render, one_sounding, 1, 1)->Apply(call_lengths);
BENCHMARK_CAPTURE(render, all_faded, kChannels, 0)->Apply(call_lengths);
BENCHMARK_CAPTURE(render, unused, 0, 0)->Apply(call_lengths);

}  // namespace
