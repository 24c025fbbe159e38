#include "platform/sdl/audio.hpp"

#include <algorithm>

#include "platform/host.hpp"

namespace platform::sdl {

Audio::Audio(Processor& processor) : processor_(processor) {
    const SDL_AudioSpec wanted{
        .freq = kSampleRate,
        .format = AUDIO_S16SYS,
        .channels = 2,
        .samples = kBufferFrames,
        .callback =
            [](void* self, Uint8* bytes, int size) {
                static_cast<Audio*>(self)->fill({reinterpret_cast<chip::Frame*>(bytes), size / sizeof(chip::Frame)});
            },
        .userdata = this,
    };

    // No change of format is allowed: the callback must count the chip's own samples, whatever the device makes of
    // them.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        device_ = SDL_OpenAudioDevice(nullptr, SDL_FALSE, &wanted, nullptr, /*allowed_changes=*/0);
    }
    if (device_ == 0) {
        failure_ = std::string("There is no audio device (") + SDL_GetError() + ").";
        return;
    }
    SDL_PauseAudioDevice(device_, SDL_FALSE);
}

Audio::~Audio() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void Audio::fill(std::span<chip::Frame> frames) noexcept {
    const auto asked = std::chrono::steady_clock::now();
    const std::lock_guard turn(processor_);
    longest_wait_ = std::max<std::chrono::nanoseconds>(longest_wait_, std::chrono::steady_clock::now() - asked);
    if (silenced_) {
        std::fill(frames.begin(), frames.end(), chip::Frame{});
    } else {
        run_machine(frames);
    }
}

}  // namespace platform::sdl
