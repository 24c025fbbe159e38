#include "platform/sdl/audio.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/host.hpp"
#include "platform/sdl/crashes.hpp"
#include "platform/sdl/real_time.hpp"

namespace platform::sdl {
namespace {

// A sound server may take this long to wake a sleeping output, and the first notes should wait for it.
constexpr std::chrono::seconds kLongestPause{2};
constexpr std::chrono::seconds kTimeBetweenAttempts{2};

// A new stream is made within a few tens of milliseconds; a server that is slower than this is not waited for, and the
// song goes on unheard until it answers.
constexpr std::chrono::milliseconds kLongestWaitForDevice{200};

// A sound server that is restarted is back within a second or two. Until then, SDL would not find it either.
constexpr std::chrono::seconds kLongestRestart{2};
constexpr std::chrono::milliseconds kTimeBetweenRetries{100};

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

// Where there is no sound card, ALSA tells standard error about every device that SDL looks for in vain, from deep in
// its configuration. What matters of it reaches the program's own line about the missing device through SDL.
class AlsaHushed {
public:
    AlsaHushed() : library_(dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) { set_handler(ignore_alsa_error); }

    ~AlsaHushed() {
        set_handler(nullptr);  // back to the library's own
        if (library_) dlclose(library_);
    }

    AlsaHushed(const AlsaHushed&) = delete;
    AlsaHushed& operator=(const AlsaHushed&) = delete;

private:
    void set_handler(AlsaErrorHandler handler) {
        if (!library_) return;
        using Setter = int (*)(AlsaErrorHandler);
        if (const auto setter = reinterpret_cast<Setter>(dlsym(library_, "snd_lib_error_set_handler"))) {
            setter(handler);
        }
    }

    void* library_;
};

// As SDL reads the variable: empty is unset, and case makes no difference.
bool wants_sound_server() {
    const char* const driver = std::getenv("SDL_AUDIODRIVER");
    if (!driver || !*driver) return true;
    std::string names(driver);
    std::transform(names.begin(), names.end(), names.begin(), [](unsigned char c) { return std::tolower(c); });
    return names.find("pulse") != std::string::npos;
}

std::unique_ptr<pulse::Server> connect_to_sound_server() {
    return wants_sound_server() ? pulse::Server::connect(program_invocation_short_name) : nullptr;
}

}  // namespace

// A sound server that does not answer may yet, and is then played to.
Audio::Audio(Processor& processor) : processor_(processor), asked_at_(Clock::now()) {
    open();
    if (!is_open()) failure_ = std::string("There is no audio device (") + SDL_GetError() + ").";
}

Audio::~Audio() { close(); }

bool Audio::is_stalled() const {
    return is_open() && !stream_paused_ && Clock::now() - last_served_.load() > kLongestPause;
}

bool Audio::is_awaited() const {
    return failure_.empty() && !resting_ && !taken_over_ && Clock::now() - asked_at_ < kLongestWaitForDevice;
}

void Audio::rest() {
    if (!resting_ || is_stalled()) return;
    if (stream_ && server_->sleeps_under_paused_streams()) {
        stream_->pause();
        stream_paused_ = true;
    } else {
        close();
    }
}

// The callback takes over the machine at its first buffer from here.
void Audio::wake() {
    if (!resting_) return;
    asked_at_ = Clock::now();
    last_served_ = asked_at_;
    taken_over_ = false;
    resting_ = false;
    if (stream_ && is_lost()) close();
    if (stream_paused_) {
        stream_->resume();
        stream_paused_ = false;
    } else if (!is_open()) {
        open();  // a device that stalled was left open
    }
}

void Audio::reconnect_if_lost() {
    if (!failure_.empty() || resting_) return;
    // Closing a stalled SDL device would hang too; a stream whose server stopped answering closes at once.
    if (is_stalled() && !stream_) return;
    if (is_open() && is_lost()) close();
    forget_a_lost_server();
    const auto now = Clock::now();
    if (now < next_attempt_) return;
    if (!is_open()) {
        open();
    } else if (device_ != 0 && !server_) {
        server_ = connect_to_sound_server();  // to play to once the device has rested
    }
    next_attempt_ = now + (now < retry_until_ ? std::chrono::nanoseconds(kTimeBetweenRetries) : kTimeBetweenAttempts);
}

std::chrono::nanoseconds Audio::take_longest_wait() { return std::exchange(longest_wait_, {}); }

bool Audio::is_lost() const {
    if (stream_) return stream_->is_lost() || server_->is_lost();
    return SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED;
}

// A stream is asked for and plays once the server has made it; SDL would wait for a server that does not answer
// without end, so its device is opened only where there is no server to ask. Where it has played in the place of one
// that went away, it goes on doing so until that server has answered again.
void Audio::open() {
    last_served_ = Clock::now();
    taken_over_ = false;
    forget_a_lost_server();
    if (!server_) server_ = connect_to_sound_server();
    if (server_ && (server_->is_ready() || !sdl_ready_)) {
        stream_ = server_->play([this](std::span<chip::Frame> frames) { fill(frames); });
        if (stream_) return;
    }
    if (Clock::now() < retry_until_) return;
    open_sdl_device();
}

// One that had been playing may be restarting, and is asked for again for a while before SDL is.
void Audio::forget_a_lost_server() {
    if (!server_ || !server_->is_lost()) return;
    stream_.reset();
    stream_paused_ = false;
    if (server_->was_ready()) retry_until_ = Clock::now() + kLongestRestart;
    server_.reset();
}

void Audio::open_sdl_device() {
    const AlsaHushed hushed;
    if (!sdl_ready_) sdl_ready_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!sdl_ready_) return;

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
    device_ = SDL_OpenAudioDevice(nullptr, SDL_FALSE, &wanted, nullptr, /*allowed_changes=*/0);
    if (device_ != 0) SDL_PauseAudioDevice(device_, SDL_FALSE);
}

void Audio::close() {
    stream_.reset();
    stream_paused_ = false;
    if (device_ != 0) SDL_CloseAudioDevice(std::exchange(device_, 0));
}

void Audio::fill(std::span<chip::Frame> frames) noexcept {
    catch_crashes_on_this_thread();
    ask_for_real_time();
    const auto asked = Clock::now();
    if (real_time_is_limited()) {
        processor_.lock_without_lending();
    } else {
        processor_.lock();
    }
    const std::lock_guard turn(processor_, std::adopt_lock);
    const auto served = Clock::now();
    last_served_ = served;
    longest_wait_ = std::max<std::chrono::nanoseconds>(longest_wait_, served - asked);
    if (silenced_ || resting_) {
        std::fill(frames.begin(), frames.end(), chip::Frame{});
    } else {
        run_machine(frames);
        taken_over_ = true;
    }
    if (const Watcher watcher = watcher_) watcher(frames);
}

}  // namespace platform::sdl
