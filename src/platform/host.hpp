// What a back end does for the machine, and what it may do to it. Nothing above the platform layer includes this.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/chip_write.hpp"
#include "platform/display.hpp"
#include "platform/key_codes.hpp"
#include "platform/machine.hpp"
#include "platform/program.hpp"

namespace platform {

class Host {
public:
    virtual ~Host() = default;

    // The clock of the waits. It keeps step with machine_time(), but need not move in the audio device's bursts.
    virtual Samples now() = 0;

    // Lets the machine run, shows what changed and posts the input that has come. It may return early.
    virtual void sleep_until(Samples time) = 0;

    virtual void yield_processor() {}
    virtual void release_processor() {}
    virtual void acquire_processor() {}

    virtual FreeMemory free_memory() = 0;
    virtual std::uint32_t random_seed() = 0;

    virtual std::string sound_failure() = 0;
    virtual void chip_written(const ChipWrite&) {}

    // Nothing where there is no display.
    virtual std::optional<Size> desktop_size() = 0;
    virtual bool mouse_present() = 0;
    virtual void open_window(Size /*view*/, std::string_view /*title*/) {}
    virtual void close_window() {}

    // Nothing when standard output is no terminal.
    virtual std::optional<int> terminal_columns() = 0;
    virtual void write_output(std::string_view bytes) = 0;
    virtual void write_error(std::string_view bytes) = 0;

    // The program is about to be ended from outside (see ending.hpp): the sound stops for good and the terminal is put
    // back. A signal handler may call this.
    virtual void stop_devices() {}
};

// The headless back end, unless another is plugged in. Null unplugs it.
Host& host();
void plug_in(Host* back_end);

// The rest is for the back ends, which must hold the processor to call it.

// Runs the machine for as many samples as there are frames: the timer interrupts, the chip writes, the chip.
void run_machine(std::span<chip::Frame> frames);

// The same without computing the chip, which is most of the cost. Its timers stand still too.
void run_machine_mute(Samples count);

// The sample from which the chip has been silent: no note struck since or on its way, and the output no more than a
// murmur, so that release tails have died away. While it sounds, the present; while a struck note is on its way to
// it, the far future.
Samples silent_since();

// For a back end whose audio device rests while the chip is silent: runs the machine as run_machine() does, for up to
// `count` samples, but only for as long as the silence lasts. It stops at the interrupt that strikes a note, before
// the note arrives, so that all of the note can still be heard. Returns how far it went.
Samples run_machine_in_silence(Samples count);

bool timer_is_running();

// Key events that arrived together.
void post_keys(std::span<const HostKey> keys);
void release_all_keys();
void request_close();

// For the next program on the same machine: every key is let go, and nothing typed or asked for is remembered.
void reset_keyboard();

// Whether the program has dealt with all the keys posted, and has since asked for another in vain.
bool program_waits_for_key();

void move_mouse(Point distance);

// What the display shows.
struct Monitor {
    Size picture;
    Size view;
    Point pan;
    Palette palette;
    std::vector<std::uint8_t> pixels;
    std::vector<bool> changed_rows;  // of the picture; the back end clears them
    bool changed = false;            // whether any row has
    std::vector<TextCell> text;
    int text_columns = 0;
};
Monitor& monitor();

// A component of the palette, as the full byte that the host's screens and picture files take.
constexpr std::uint8_t full_range(std::uint8_t intensity) {
    return (intensity & kFullIntensity) * 255 / kFullIntensity;
}

// The first row of the terminal that scrolls, as the program last asked; 1 is the whole screen. A signal handler may
// ask too.
int terminal_scroll_top();

// What makes a terminal scroll only its rows from `first_row` on, and leaves the cursor where it was. It takes no
// memory, so that a signal handler may make one.
struct ScrollRegionSequence {
    std::array<char, 24> bytes{};
    std::size_t size = 0;

    std::string_view view() const { return {bytes.data(), size}; }
};
ScrollRegionSequence scroll_region_sequence(int first_row);

// Whether the program has an end handler (see ending.hpp).
bool handles_its_end();

// For the waits: if a signal has asked the program to end, calls the end handler and ends it.
void answer_end_request();

// For the saves: the file that a save is writing has its final name, whole. Safe inside a signal handler.
void note_file_saved();

// For the saves: while it lives, an end whose time is up waits, so that a system call that changes the disk and the
// note of what it changed are one step to it. Holds off no signal that only asks for the end, which comes as ever.
class EndHeldOff {
public:
    EndHeldOff();
    ~EndHeldOff();
    EndHeldOff(const EndHeldOff&) = delete;
    EndHeldOff& operator=(const EndHeldOff&) = delete;

private:
    bool was_held_ = false;
};

// The back end has lost its display, and cannot go on: calls the end handler and ends the program with code 1.
[[noreturn]] void end_for_lost_display();
// The same end, from now on within two seconds whatever holds it up, but not yet under way.
void note_lost_display();

// What exit_program() throws.
struct ProgramExit {
    int code = 0;
};

// Calls the crash handler, if there is one that has not been called yet.
bool report_crash(const Crash& crash);

}  // namespace platform
