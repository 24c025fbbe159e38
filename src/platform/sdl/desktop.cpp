#include "platform/sdl/desktop.hpp"

#include <SDL.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "base/scope.hpp"
#include "platform/files.hpp"
#include "platform/host.hpp"
#include "platform/pulse/server.hpp"
#include "platform/sdl/audio.hpp"
#include "platform/sdl/crashes.hpp"
#include "platform/sdl/key_events.hpp"
#include "platform/sdl/window.hpp"
#include "platform/stops.hpp"
#include "platform/terminal/terminal.hpp"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;
using Duration = std::chrono::duration<Samples, std::ratio<1, kSampleRate>>;

constexpr FreeMemory kMostMemory{.conventional_kb = 640, .extended_kb = 65'535};

// A loop of short delays must not present more often than anyone can see.
constexpr Samples kShortestFrame = kSampleRate / kRetraceRate / 2;

// What a suspended program has missed beyond this is not made up for.
constexpr Samples kLongestCatchUp = samples_in(250);

// Release tails have died away by then, and a song is seldom silent for so long between two notes: so the device
// rests only once nothing plays.
constexpr Samples kSilenceBeforeRest = samples_in(2000);

// While no device drives the clock, as while it rests, the machine runs no further than the waits take it: so they are
// kept short enough for a note that the timer strikes to be heard in good time.
constexpr Samples kLongestRestingWait = samples_in(50);

std::atomic<bool> crashed = false;

[[noreturn]] void lose_display();

std::vector<SDL_Event> take_events() {
    SDL_PumpEvents();
    std::vector<SDL_Event> events;
    for (SDL_Event event; SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;) {
        events.push_back(event);
    }
    return events;
}

class Desktop final : public Host {
public:
    explicit Desktop(KeysFrom keys) {
        // Ctrl+C in the terminal ends the program as it ends any other.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (keys == KeysFrom::window_and_terminal) terminal_keys_.emplace();
        // After the terminal's own, which is called from it.
        stops::watch();
        processor_.lock();
        plug_in(this);
    }

    ~Desktop() override {
        silence();
        processor_.unlock();
        audio_.reset();
        window_.reset();
        SDL_Quit();
        plug_in(nullptr);
    }

    void silence() {
        if (audio_) audio_->silence();
    }

    // Once the display is gone, whatever the main program was doing with it: nothing but the end handler is to run.
    void hold_for_good() {
        silence();
        if (!processor_.is_held_here()) processor_.lock();
    }

    bool audio_is_stalled() const { return audio_ && audio_->is_stalled(); }
    bool audio_rests() const { return audio_ && audio_->is_resting(); }

    std::chrono::nanoseconds take_longest_audio_wait() {
        return audio_ ? audio_->take_longest_wait() : std::chrono::nanoseconds{};
    }

private:
    Samples now() override {
        // By way of microseconds, because nanoseconds times the sample rate overflow within days.
        const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - power_on_);
        return std::chrono::duration_cast<Duration>(elapsed).count() + skipped_;
    }

    void sleep_until(Samples time) override {
        if (!window_ && !timer_is_running()) return skip_to(time);
        sdl::Audio& device = audio();
        const bool rest = rest_is_due(device, time);
        if (rest) begin_rest(device);

        std::vector<SDL_Event> events;
        std::vector<HostKey> typed;
        {
            const ProcessorReleased released;
            if (rest) device.rest();
            device.reconnect_if_lost();
            if (frame_held_back_) time = std::min(time, next_frame_);
            if (!device.drives_the_clock() && device.failure().empty()) {
                time = std::min(time, now() + kLongestRestingWait);
            }
            wait_for_input(Duration(std::max<Samples>(time - now(), 0)));
            if (window_) events = take_events();
            if (terminal_keys_) typed = terminal_keys_->read(now());
        }
        keep_time(device);
        wake_if_sound_is_due();
        post_keys(typed);
        post_keys(sdl::translate_keys(events));
        handle_window_events(events);
    }

    void yield_processor() override {
        const bool wake = sound_is_due();
        processor_.unlock();
        if (wake) audio_->wake();
        processor_.lock();
    }

    // Whatever the program is off to do, the window first shows where it got to.
    void release_processor() override {
        const bool changed = window_ && window_->is_behind(monitor());
        const bool frame_is_due = changed && now() >= next_frame_;
        frame_held_back_ = changed && !frame_is_due;
        if (frame_is_due) window_->collect(monitor());
        const bool wake = sound_is_due();
        processor_.unlock();
        if (wake) audio_->wake();
        if (frame_is_due) {
            next_frame_ = now() + kShortestFrame;
            window_->present();
        }
    }

    void acquire_processor() override { processor_.lock(); }

    FreeMemory free_memory() override {
        // What the caches hold is free for the asking, so only the memory's size and the process's limit count.
        struct sysinfo system {};
        rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
        if (sysinfo(&system) != 0) return kMostMemory;
        getrlimit(RLIMIT_DATA, &limit);
        const auto kb =
            std::min<std::uint64_t>(std::uint64_t{system.totalram} * system.mem_unit, limit.rlim_cur) / 1024;
        const auto up_to = [&](int most) { return static_cast<int>(std::min<std::uint64_t>(kb, most)); };
        return {up_to(kMostMemory.conventional_kb), up_to(kMostMemory.extended_kb)};
    }

    std::uint32_t random_seed() override { return std::chrono::system_clock::now().time_since_epoch().count(); }

    std::string sound_failure() override { return audio().failure(); }

    std::optional<Size> desktop_size() override {
        if (!desktop_) {
            const ProcessorReleased released;
            desktop_ = sdl::connect_to_display(lose_display);
        }
        return desktop_ ? std::optional(sdl::room_for_contents(*desktop_)) : std::nullopt;
    }

    bool mouse_present() override { return desktop_size().has_value(); }

    void open_window(Size view, std::string_view title) override {
        close_window();
        const Size desktop = desktop_size() ? *desktop_ : view;
        const ProcessorReleased released;
        window_.emplace(view, title, desktop);
    }

    void close_window() override {
        // After a crash SDL is not to be trusted, and the window goes with the process in a moment.
        if (crashed || !window_) return;
        processor_.unlock();
        window_.reset();
        processor_.lock();
        release_all_keys();
    }

    void stop_devices() override {
        silence();
        terminal::restore();
    }

    std::optional<int> terminal_columns() override { return terminal::columns(); }
    void write_output(std::string_view bytes) override { write_to(STDOUT_FILENO, bytes); }
    void write_error(std::string_view bytes) override { write_to(STDERR_FILENO, bytes); }

    sdl::Audio& audio() {
        if (!audio_) {
            const ProcessorReleased released;
            audio_.emplace(processor_);
        }
        return *audio_;
    }

    // A terminal can keep a writer waiting for as long as it likes.
    static void write_to(int descriptor, std::string_view bytes) {
        const ProcessorReleased released;
        terminal::write_all(descriptor, bytes);
    }

    void wait_for_input(Duration longest) {
        if (window_ && sdl::Window::needs_polling()) longest = std::min(longest, Duration(kSampleRate / kRetraceRate));
        const int milliseconds = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(longest).count());
        if (window_ && sdl::Window::can_wait_for_events()) {
            SDL_WaitEventTimeout(nullptr, milliseconds);
        } else if (terminal_keys_) {
            terminal_keys_->wait(milliseconds);
        } else {
            SDL_Delay(milliseconds);
        }
    }

    void handle_window_events(std::span<const SDL_Event> events) {
        Point moved;
        for (const SDL_Event& event : events) {
            if (event.type == SDL_QUIT) request_close();
            if (event.type == SDL_MOUSEMOTION) moved = {moved.x + event.motion.xrel, moved.y + event.motion.yrel};
            if (event.type != SDL_WINDOWEVENT) continue;
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST: release_all_keys(); break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: window_->invalidate(); break;
            }
        }
        if (moved != Point{}) move_mouse(moved);
    }

    // The views, the fades and the song all go by the timer, so it must run on while no audio device drives it. While
    // the device rests, or has just been asked for, the machine runs up to the first sound and waits there for it.
    void keep_time(const sdl::Audio& device) {
        const Samples before = std::exchange(time_kept_, now());
        if (device.drives_the_clock()) return;
        const Samples count = std::min(time_kept_ - before, kLongestCatchUp);
        if (device.is_resting() || device.is_awaited()) {
            run_machine_in_silence(count);
        } else {
            run_unheard(count);
        }
    }

    // Whether the chip has been silent for long enough. If it is silent, but not yet for so long, the wait ends in
    // time.
    bool rest_is_due(const sdl::Audio& device, Samples& wait_end) {
        if (!device.drives_the_clock()) return false;
        const Samples silent_for = machine_time() - std::min(silent_since(), machine_time());
        if (silent_for >= kSilenceBeforeRest) return true;
        if (silent_for > 0) wait_end = std::min(wait_end, now() + kSilenceBeforeRest - silent_for);
        return false;
    }

    // From here the wall clock runs the machine, and the time that closing the device takes is made up for: so the
    // machine keeps pace with the wall across any number of rests.
    void begin_rest(sdl::Audio& device) {
        device.begin_rest();
        silence_ = silent_since();
        time_kept_ = now();
    }

    bool sound_is_due() const { return audio_ && audio_->is_resting() && silent_since() != silence_; }

    void wake_if_sound_is_due() {
        if (sound_is_due()) yield_processor();
    }

    void skip_to(Samples time) {
        const Samples count = std::max<Samples>(time - now(), 0);
        skipped_ += count;
        time_kept_ = now();
        run_unheard(count);
    }

    static void run_unheard(Samples count) {
        std::array<chip::Frame, sdl::Audio::kBufferFrames> frames;
        for (; count > 0; count -= std::ssize(frames)) {
            run_machine(std::span(frames).first(std::min<Samples>(count, frames.size())));
        }
    }

    sdl::Processor processor_;
    Clock::time_point power_on_ = Clock::now();
    Samples skipped_ = 0;
    Samples time_kept_ = 0;
    Samples silence_ = 0;  // the one during which the device rests
    Samples next_frame_ = 0;
    bool frame_held_back_ = false;

    std::optional<sdl::Audio> audio_;
    std::optional<Size> desktop_;  // its usable area
    std::optional<sdl::Window> window_;
    std::optional<terminal::Keys> terminal_keys_;
};

Desktop* running = nullptr;

void stop_devices() {
    crashed = true;
    if (running) running->silence();
    terminal::restore();
}

void lose_display() {
    // Taking the processor waits for the audio callback, which is then already under the time limit.
    note_lost_display();
    if (running) running->hold_for_good();
    end_for_lost_display();
}

int run_to_its_end(Program program, std::span<const std::string> arguments) {
    try {
        return program(arguments);
    } catch (const ProgramExit& exit) {
        return exit.code;
    }
}

void tell_of_underruns(int count) {
    if (count == 0) return;
    const std::string times = count == 1 ? "once" : std::to_string(count) + " times";
    terminal::write_all(STDERR_FILENO, "The sound ran short " + times + ": the processor was too busy.\n");
}

}  // namespace

int run_on_desktop(Program program, int argc, char** argv, KeysFrom keys) {
    let_file_size_limits_fail_writes();
    pulse::log_to_the_system_under_file_size_limits();
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const int underruns_before = audio_underruns();
    int code = 0;
    {
        Desktop desktop(keys);
        const base::ScopedValue in_charge(running, &desktop);
        sdl::catch_crashes(stop_devices);
        code = run_to_its_end(program, arguments);
        if (desktop.audio_is_stalled()) {
            // SDL would wait for the device for ever.
            terminal::restore();
            tell_of_underruns(audio_underruns() - underruns_before);
            _exit(code);
        }
    }
    // Once the terminal is the user's again.
    tell_of_underruns(audio_underruns() - underruns_before);
    return code;
}

void watch_audio(void (*watcher)(std::span<const chip::Frame> frames)) { sdl::Audio::watch(watcher); }

bool audio_rests() { return running && running->audio_rests(); }

int audio_underruns() { return pulse::underruns(); }

double take_longest_audio_wait_ms() {
    return running ? std::chrono::duration<double, std::milli>(running->take_longest_audio_wait()).count() : 0;
}

}  // namespace platform
