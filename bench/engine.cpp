// How much faster than real time a busy song is replayed, and how long the longest seek takes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iterator>

#include "base/scope.hpp"
#include "engine/chip_registers.hpp"
#include "engine/clock.hpp"
#include "engine/current_song.hpp"
#include "engine/playback.hpp"

namespace {
// Calls of the operator new below, from anywhere in the program. replay() takes the difference
// across its loop.
int allocations = 0;
}

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    return std::malloc(size);
}
// Both forms must use free(), because the replaced operator new takes its memory from malloc().
// Frees are not counted.
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

using namespace engine;

constexpr int kVoices = 8;
constexpr int kMacroLength = 16;

// All three macros loop, and every row of them changes something.
void make_voice(int number) {
    // The braced lists below refuse to narrow an int that is not a constant, hence the explicit
    // cast.
    const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
    songdata.instruments[number].fm_data = {0x21, 0x31, 0x10, 0x05, 0xF2, 0xF3, 0x54, 0x65, 1, 2, byte(number)};
    tREGISTER_TABLE& fmreg = songdata.fmreg_tables[number];
    tMACRO_TABLE& slot = songdata.arp_vib_tables[number];
    fmreg = {kMacroLength, 1, kMacroLength, 0, byte(number), byte(number)};
    slot = {{kMacroLength, 2, 1, kMacroLength}, {kMacroLength, 1, 0, 1, kMacroLength}};
    // Rows count from 1, so entry 0 stays as it was. Over the 16 rows the carrier level falls from
    // 62 to 47 and the vibrato climbs from -7 to 8.
    for (int row = 1; row <= kMacroLength; ++row) {
        fmreg.rows[row] = {songdata.instruments[number].fm_data, 1, byte(row % 3), 1};
        fmreg.rows[row].fm_data.car_ksl_level = 63 - row;
        slot.arpeggio.data[row] = row % 12;
        slot.vibrato.data[row] = row - kMacroLength / 2;
    }
}

// Twenty tracks with a note on every other line and two running effects on every line.
void make_busy_song() {
    // The lists have four and three entries, so their pairings repeat only after 12 values of n.
    // With n = 6 an event gets slide_up, volume_slide, note 31 and instrument 7; with n = 5 it
    // gets vibrato and multi_retrigger but no note.
    constexpr Command kPitch[] = {command(Effect::arpeggio, 0x47), command(Effect::vibrato, 0x48),
                                  command(Effect::slide_up, 3), command(Effect::tone_portamento, 9)};
    constexpr Command kVolume[] = {command(Effect::volume_slide, 1), command(Effect::tremolo, 0x44),
                                   command(Effect::multi_retrigger, 0x21)};
    // This comes first, as the settings and voices below are written over what it leaves in
    // songdata.
    init_songdata();
    percussion_mode = true;
    songdata.nm_tracks = kTracks;
    songdata.track_4op_flags = 0x03;
    for (int number = 1; number <= kVoices; ++number) make_voice(number);
    for (int pattern = 0; pattern < kPatterns; ++pattern) {
        songdata.pattern_order[pattern] = pattern;
        for (int track = 1; track <= kTracks; ++track) {
            for (int line = 0; line < songdata.patt_len; ++line) {
                const int n = pattern + track + line;
                tCHUNK& event = pattern_data[pattern][track][line];
                event.commands = {kPitch[n % std::size(kPitch)], kVolume[n % std::size(kVolume)]};
                if (n % 2 != 0) continue;
                event.note = 25 + n % 48;
                event.instrument = 1 + n % kVoices;
            }
        }
    }
}

// Stands in for the sound card's writer: the register value is remembered but goes no further,
// which leaves the cost of the replay routine alone.
void write_cache_only(int reg, int value) { opl_reg_cache[reg] = value; }

// The sound card is not idle even though nobody listens: it queues and applies every write, and synthesises the
// samples that part a release from the next strike.
void replay(benchmark::State& state, tOPL3OUT_proc writer) {
    const base::ScopedValue output(opl3out, writer);
    make_busy_song();
    songdata.macro_speedup = state.range(0);
    start_playing();
    // Taken after start_playing(), so that what setting up the song allocates is left out.
    const int allocations_before = allocations;
    for (auto _ : state) {
        // One iteration polls the timer as often as it interrupts in a second, so it replays one
        // second of the song. Iterations per second are therefore the speed against real time:
        // 1000 of them in 2 s is 500 times.
        for (int interrupt = interrupt_rate(); interrupt > 0; --interrupt) timer_poll_proc();
    }
    // Worked out before any counter is set, because adding an entry to state.counters may itself
    // allocate. The figure is the total for the run, not per iteration.
    const int allocated = allocations - allocations_before;
    state.counters["allocations"] = allocated;
    state.counters["times_real_time"] = benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
    stop_playing();
}

void at_both_speedups(benchmark::internal::Benchmark* run) {
    run->ArgName("macro_speedup")->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);
}
BENCHMARK_CAPTURE(replay, without_synthesis, write_cache_only)->Apply(at_both_speedups);
BENCHMARK_CAPTURE(replay, with_sound_card, opl_write_fast)->Apply(at_both_speedups);

void seek_to_the_end(benchmark::State& state) {
    make_busy_song();
    for (auto _ : state) {
        // The target is the last line of the last order entry, both counted from 0. Stopping is
        // part of the time measured, and lets each seek begin from a stopped player.
        calibrate_player(kOrderEntries - 1, songdata.patt_len - 1);
        stop_playing();
    }
}
BENCHMARK(seek_to_the_end)->Unit(benchmark::kMillisecond);

}  // namespace
