// The audio device. Its callback takes the processor and runs the machine for as long as the buffer lasts.
#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <span>
#include <string>

#include "platform/chip/chip.hpp"
#include "platform/sdl/processor.hpp"

namespace platform::sdl {

/// Made and destroyed with the processor released, because SDL waits for its thread.
class Audio {
public:
    /// 10 ms: a key is heard in the buffer after next at the latest.
    static constexpr int kBufferFrames = 512;

    explicit Audio(Processor& processor);
    ~Audio();

    /// Empty if the device is open.
    const std::string& failure() const { return failure_; }

    /// From now on the callback gives silence and leaves the machine alone. A signal handler may call this.
    void silence() { silenced_ = true; }

    /// To be read with the processor held.
    std::chrono::nanoseconds longest_wait() const { return longest_wait_; }

private:
    void fill(std::span<chip::Frame> frames) noexcept;

    Processor& processor_;
    std::atomic<bool> silenced_ = false;
    std::chrono::nanoseconds longest_wait_{};
    std::string failure_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace platform::sdl
