// The machine's one processor, its clock and its timer interrupt.
//
// The main program, the timer handler and the keyboard handler share plain variables. That is safe because only one
// of them runs at a time: a handler runs only while the main program is inside one of the calls below, or inside a
// call of files.hpp. So every loop that waits for something must contain a wait. Inside a handler, waits do nothing.
#pragma once

#include <cstdint>

#include "platform/chip/chip.hpp"

namespace platform {

// Time is the number of samples that the sound chip has made.
using Samples = std::int64_t;
using chip::kSampleRate;

inline constexpr int kTimerClock = 1'193'180;
inline constexpr int kSlowestTimerDivisor = 65'536;
inline constexpr int kRetraceRate = 70;

constexpr Samples samples_in(std::int64_t milliseconds) { return milliseconds * kSampleRate / 1000; }

// The time since power-on.
Samples machine_time();

// Null for none. The handler is called on the very sample on which the timer runs out.
void set_timer_interrupt(void (*handler)());

// Starts a new period of `divisor` ticks of the timer clock, and repeats it. A handler may call this too.
void set_timer_divisor(int divisor);

// The waits. While there is neither a window nor a timer handler, nothing can be seen to take time, so they advance
// the machine's clock and return at once.
void delay(int milliseconds);
void WaitRetrace(int count = 1);

// The wait of a key loop, and of whatever shows the screen for one: until the next retrace, but cut short while
// keyboard input wants attention, so that typing is never paced by the display.
void idle();

// idle() for a program that has nothing new to show for that long. Waking up is most of what idling costs. Whatever
// happens at the keyboard or to the window ends the doze.
void doze(int milliseconds);

// Lets the interrupts in that are due, without waiting. It is cheap: a long computation on shared state, such as a
// seek, calls it at least once a millisecond to keep the sound going.
void yield_processor();

// Gives the processor away for a long computation, such as compression. The timer handler runs at the same time, so
// the code in this scope must touch nothing that the handler does (the trace steps included), and of the platform
// only files.hpp. Scopes may nest. The window is brought up to date first.
class ProcessorReleased {
public:
    ProcessorReleased();
    ~ProcessorReleased();
    ProcessorReleased(const ProcessorReleased&) = delete;
    ProcessorReleased& operator=(const ProcessorReleased&) = delete;
};

// What is free of the host's memory, up to the most that a PC reports: 640 and 65,535 KB.
struct FreeMemory {
    int conventional_kb = 0;
    int extended_kb = 0;
};
FreeMemory free_memory();

// Taken from the time of day; on the headless machine it is the same on every run.
std::uint32_t random_seed();

}  // namespace platform
