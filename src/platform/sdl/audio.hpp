// The audio device. Its callback takes the processor and runs the machine for as long as the buffer lasts.
//
// A desktop's sound server is played to by its own protocol, and any other device through SDL: so is the server where
// SDL_AUDIODRIVER names another driver.
#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <span>
#include <string>

#include "platform/chip/chip.hpp"
#include "platform/pulse/server.hpp"
#include "platform/sdl/processor.hpp"

namespace platform::sdl {

// Made, reconnected and destroyed with the processor released, because SDL waits for its thread. Nothing here waits
// for a sound server: until the device takes over, the machine runs on the wall clock.
//
// While the chip is silent the device rests, and wakes within a millisecond or two. A stream of the server's own is
// paused where that lets the server sleep, and made anew where making one is as quick. An SDL device is closed,
// because a paused one would still stream silence to the sound server.
//
// A server that went away is asked for again: for a moment at once, because it may be restarting, and then SDL's
// device plays in its place until the server answers and the device has rested.
class Audio {
public:
    // Of an SDL device. 10 ms: a key is heard in the buffer after next at the latest.
    static constexpr int kBufferFrames = 512;

    explicit Audio(Processor& processor);
    ~Audio();

    // Why there was no device to begin with; empty if there was one.
    const std::string& failure() const { return failure_; }

    // Whether the device is open, not resting, and has stopped asking for sound. Closing it would then hang too.
    bool is_stalled() const;
    // A device that was lost asks for no more sound, and the wall clock runs the machine until it is opened again.
    bool drives_the_clock() const { return is_open() && !resting_ && taken_over_ && !is_stalled() && !is_lost(); }
    bool is_resting() const { return resting_; }

    // Whether the device was asked for a moment ago and has yet to take over the machine: a sound waits for it.
    bool is_awaited() const;

    // With the processor held: from now on the callback leaves the machine alone, and gives silence.
    void begin_rest() { resting_ = true; }

    // With the processor released, after begin_rest(): pauses or closes the device, or resumes or opens it again.
    void rest();
    void wake();

    // To be called regularly. A device that was unplugged, or whose sound server was restarted, is opened again.
    void reconnect_if_lost();

    // From now on the callback gives silence and leaves the machine alone. A signal handler may call this.
    void silence() { silenced_ = true; }

    // Since the last call, which is made with the processor held.
    std::chrono::nanoseconds take_longest_wait();

    // For measurements: called on the audio thread with each buffer that leaves the callback. Null for none.
    using Watcher = void (*)(std::span<const chip::Frame> frames);
    static void watch(Watcher watcher) { watcher_ = watcher; }

private:
    using Clock = std::chrono::steady_clock;

    bool is_open() const { return stream_ || device_ != 0; }
    bool is_lost() const;
    void open();
    void open_sdl_device();
    void close();
    void forget_a_lost_server();
    void fill(std::span<chip::Frame> frames) noexcept;

    static inline std::atomic<Watcher> watcher_ = nullptr;

    Processor& processor_;
    std::atomic<bool> silenced_ = false;
    std::atomic<bool> resting_ = false;
    std::atomic<bool> taken_over_ = false;  // since it was opened or woken
    std::atomic<Clock::time_point> last_served_;
    Clock::time_point asked_at_;
    Clock::time_point next_attempt_;
    Clock::time_point retry_until_;  // while a server that went away may be restarting
    std::chrono::nanoseconds longest_wait_{};
    std::string failure_;
    std::unique_ptr<pulse::Server> server_;
    std::unique_ptr<pulse::Stream> stream_;  // or
    SDL_AudioDeviceID device_ = 0;
    bool stream_paused_ = false;
    bool sdl_ready_ = false;
};

}  // namespace platform::sdl
