/*
 * Keeps two times apart: the machine's clock, which moves only as the sound card makes or skips
 * samples, and the host's, by which the waits are measured. advance_clock() cuts a run at the
 * timer's interrupts, so that what a handler writes to the chip falls between two stretches of
 * sound. The waits come together in wait_until(), which lets the host and the keyboard in, and
 * does nothing while interrupts are off.
 */
#include "platform/machine.hpp"

#include <algorithm>
#include <array>

#include "platform/chip_ports.hpp"
#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "platform/interrupt.hpp"
#include "platform/keyboard_controller.hpp"
#include "platform/sound_card.hpp"

namespace platform {
namespace {

// A unit so fine that both a sample and a tick of the timer clock are whole numbers of it: nothing is ever rounded
// away, so the tempo cannot drift.
using Instant = std::int64_t;
// A second has kSampleRate times kTimerClock instants, so a sample lasts kTimerClock of them and a
// tick kSampleRate.
constexpr Instant kInstantsPerSample = kTimerClock;
constexpr Instant kInstantsPerTick = kSampleRate;

struct Timer {
    void (*handler)() = nullptr;
    // The slowest divisor gives 1,193,180 / 65,536, or about 18.2 interrupts a second.
    Instant period = kSlowestTimerDivisor * kInstantsPerTick;
    Instant runs_out = 0;
};

constexpr std::uint8_t kEmptyPort = 0xFF;
constexpr Samples kLongestSleep = kSampleRate / kRetraceRate + 1;

// Should the chip begin to sound by itself, in silence, this much of it goes unheard.
constexpr std::size_t kSilentStep = 64;

Host* plugged_in = nullptr;
Samples clock = 0;
Instant present = 0;  // in the timer handler, the exact moment of its interrupt
Timer timer;
thread_local int release_depth = 0;

SoundCard& sound_card() {
    static SoundCard card;
    return card;
}

// Rounds up to the first sample not before the interrupt: 1,193,180 instants give sample 1, one
// instant more gives sample 2.
Samples next_interrupt() { return (timer.runs_out + kInstantsPerSample - 1) / kInstantsPerSample; }

void run_due_interrupts() {
    const InterruptsOff in_handler;
    while (timer.handler && next_interrupt() <= clock) {
        present = timer.runs_out;
        // Moved on before the call, so that a handler that sets a new divisor has the last word;
        // added afterwards, the old or new period would come on top.
        timer.runs_out += timer.period;
        timer.handler();
    }
    present = clock * kInstantsPerSample;
}

// `run_card` is given the stretches between the interrupts, and returns how much of each it ran. Where it stops short,
// so does the clock.
Samples advance_clock(Samples total, auto run_card) {
    const Samples start = clock;
    for (const Samples end = clock + total; clock < end;) {
        const Samples stretch = (timer.handler ? std::min(end, next_interrupt()) : end) - clock;
        const Samples ran = run_card(stretch);
        clock += ran;
        run_due_interrupts();
        if (ran < stretch) break;
    }
    return clock - start;
}

// Later than now even when now falls on a retrace. The result is rounded up because on a sample
// rounded down the same retrace would still count as ahead, and the next wait would end at once.
Samples next_retrace() {
    const Samples retraces = host().now() * kRetraceRate / kSampleRate + 1;
    return (retraces * kSampleRate + kRetraceRate - 1) / kRetraceRate;
}

enum class Wake { on_time, on_input };

void wait_until(Samples end, Wake wake) {
    if (interrupts_off) return;
    answer_end_request();
    host().yield_processor();
    bool input_arrived = keyboard::deliver_input();
    for (Samples now = host().now(); now < end;) {
        if (wake == Wake::on_input && (input_arrived || keyboard::should_hurry())) return;

        // A frame at a time, so that the keys repeat and the window stays alive through a long delay.
        const Samples start = now;
        const bool needs_frames = !pixels().empty() || keyboard::is_in_use();
        const Samples until = needs_frames ? std::min(end, now + kLongestSleep) : end;
        host().sleep_until(until);
        answer_end_request();
        now = host().now();
        // Counted before the next delivery, since it may end the turn that holds the next keys
        // back. Time overslept beyond `until` is left out.
        keyboard::count_waiting_time(std::min(now, until) - start);
        input_arrived = keyboard::deliver_input() || keyboard::repeat_held_key();
    }
}

}  // namespace

Host& host() { return plugged_in ? *plugged_in : headless::back_end(); }

void plug_in(Host* back_end) { plugged_in = back_end; }

void run_machine(std::span<chip::Frame> frames) {
    advance_clock(std::ssize(frames), [&](Samples count) {
        sound_card().render(frames.first(count));
        frames = frames.subspan(count);
        return count;
    });
}

void run_machine_mute(Samples count) {
    advance_clock(count, [](Samples part) {
        sound_card().skip(part);
        return part;
    });
}

Samples silent_since() { return sound_card().silent_since(); }

// Runs until silent_since() changes. If a write by the timer handler changed it, the next stretch
// runs 0 samples, and that shortfall ends advance_clock().
Samples run_machine_in_silence(Samples most) {
    const Samples silent = silent_since();
    if (silent > clock) return 0;
    return advance_clock(most, [silent](Samples count) {
        std::array<chip::Frame, kSilentStep> unheard;
        Samples ran = 0;
        while (ran < count && silent_since() == silent) {
            const auto step = std::span(unheard).first(std::min<Samples>(count - ran, unheard.size()));
            sound_card().render(step);
            ran += std::ssize(step);
        }
        return ran;
    });
}

Samples machine_time() { return clock; }

bool timer_is_running() { return timer.handler != nullptr; }

void set_timer_interrupt(void (*handler)()) {
    timer.handler = handler;
    timer.runs_out = present + timer.period;
}

void set_timer_divisor(int divisor) {
    timer.period = std::clamp(divisor, 1, kSlowestTimerDivisor) * kInstantsPerTick;
    // In a handler this counts from the exact moment of the interrupt, not from the sample it was
    // rounded up to, so a change of tempo loses no fraction.
    timer.runs_out = present + timer.period;
}

void delay(int milliseconds) { wait_until(host().now() + samples_in(milliseconds), Wake::on_time); }

void WaitRetrace(int count) {
    for (int i = 0; i < count; ++i) wait_until(next_retrace(), Wake::on_time);
}

void idle() { wait_until(next_retrace(), Wake::on_input); }

void doze(int milliseconds) {
    if (interrupts_off) return;
    const Samples end = host().now() + samples_in(std::max(milliseconds, 1));
    const Samples earliest = std::min(end, next_retrace());  // or a moving mouse would set the pace
    // Skipped while a key is held, which has to repeat. After a full sleep `earliest` has passed,
    // and wait_until() only delivers what has come.
    if (!keyboard::is_in_use() && waiting_key_count() == 0) host().sleep_until(end);
    wait_until(earliest, Wake::on_input);
}

void yield_processor() {
    if (!interrupts_off && release_depth == 0) host().yield_processor();
}

// Only a thread's outermost scope lets go of the processor. Interrupts must be on at both ends of
// a scope or off at both, or the depth no longer matches.
ProcessorReleased::ProcessorReleased() {
    if (!interrupts_off && release_depth++ == 0) host().release_processor();
}

ProcessorReleased::~ProcessorReleased() {
    if (!interrupts_off && --release_depth == 0) host().acquire_processor();
}

FreeMemory free_memory() { return host().free_memory(); }

std::uint32_t random_seed() { return host().random_seed(); }

void write_chip(int reg, std::uint8_t value, int status_reads) {
    const Samples delay = sound_card().write(reg, value, status_reads);
    host().chip_written({.reg = reg, .value = value, .time = clock + delay});
}

std::uint8_t read_chip_status() { return sound_failure().empty() ? sound_card().status() : kEmptyPort; }

std::string sound_failure() { return host().sound_failure(); }

}  // namespace platform
