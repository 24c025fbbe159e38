// The sound under load: the thread that renders it comes first, and the gaps that are heard anyway are counted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/machine.hpp"
#include "platform/sdl/desktop.hpp"
#include "platform/tone.hpp"
#include "with_sound_server.hpp"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

using with_sound_server::prepare_the_tone;
using with_sound_server::rest_within;
using with_sound_server::server;
using with_sound_server::wait_for_the_sink;

class ServerStream : public with_sound_server::Test {};

// As a main program does that forgets to give up the processor.
void hold_the_processor_for(std::chrono::milliseconds time) {
    for (const auto end = Clock::now() + time; Clock::now() < end;) {
    }
}

double seconds_of_work() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return time.tv_sec + time.tv_nsec / 1e9;
}

// A step of a long computation, which then lets the audio callback in.
void compute_for(std::chrono::microseconds time) {
    for (const double end = seconds_of_work() + time.count() / 1e6; seconds_of_work() < end;) {
    }
}

bool may_run_in_real_time() {
    rlimit limit{};
    getrlimit(RLIMIT_RTPRIO, &limit);
    return geteuid() == 0 || limit.rlim_cur > 0;
}

std::atomic<int> buffers_rendered = 0;
std::atomic<bool> rendered_in_real_time = false;

void see_the_render_thread(std::span<const chip::Frame>) {
    const int policy = sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
    rendered_in_real_time = policy == SCHED_RR || policy == SCHED_FIFO;
    ++buffers_rendered;
}

int render_a_note(std::span<const std::string>) {
    prepare_the_tone();
    tone::key_on();
    watch_audio(see_the_render_thread);
    delay(300);
    watch_audio(nullptr);
    return 0;
}

// SDL's disk driver asks for sound at the pace of a real device.
void use_an_sdl_device() {
    setenv("SDL_AUDIODRIVER", "disk", /*replace=*/1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", /*replace=*/1);
}

// As the server reports it, which takes a while.
double latency_ms() {
    const ProcessorReleased released;
    return server->latency_ms();
}

// PipeWire's reports what a stream was granted when it was made.
bool server_reports_latency_as_it_changes() { return server->kind() != drive::SoundServer::Kind::pipewire; }

int hold_the_sound_up_once(std::span<const std::string>) {
    prepare_the_tone();
    wait_for_the_sink();
    tone::key_on();
    delay(500);
    // A busy machine may gap the sound by itself, so only what the hold and the rest add is counted.
    const int before = audio_underruns();

    const double latency = latency_ms();
    hold_the_processor_for(std::chrono::milliseconds(100));
    delay(500);
    const int held = audio_underruns();
    EXPECT_GT(held, before) << "the hold is a gap";
    const double held_latency = latency_ms();
    // After earlier gaps the server may hold the most that it is let already.
    if (server_reports_latency_as_it_changes() && before == 0) {
        EXPECT_GT(held_latency, 1.5 * latency) << "the server holds more from now on";
    }

    // Were a rest or a wake counted, every round would count it; a busy machine gaps only some.
    bool a_round_counted_nothing = false;
    for (int round = 0; round < 3 && !a_round_counted_nothing; ++round) {
        const int before_the_rest = audio_underruns();
        tone::key_off();
        rest_within(6000);
        tone::key_on();
        delay(500);
        a_round_counted_nothing = audio_underruns() == before_the_rest;
        if (a_round_counted_nothing && server_reports_latency_as_it_changes()) {
            EXPECT_LT(latency_ms(), 0.75 * held_latency) << "the busy spell is over, and the new stream holds less";
        }
    }
    EXPECT_TRUE(a_round_counted_nothing) << "neither the rest nor the wake is a gap";
    return 0;
}

TEST_F(ServerStream, GapsInTheSoundAreCountedAndToldOfAtTheEnd) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_on_desktop(hold_the_sound_up_once, 0, nullptr), 0);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::MatchesRegex("The sound ran short (once|[0-9]+ times): the processor was too busy\\.\n"));
}

TEST_F(ServerStream, IsRenderedInRealTime) {
    if (!may_run_in_real_time()) GTEST_SKIP() << "the limits allow no real-time scheduling";
    run_on_desktop(render_a_note, 0, nullptr);
    EXPECT_TRUE(rendered_in_real_time);
}

TEST(SdlDevice, IsRenderedInRealTime) {
    if (!may_run_in_real_time()) GTEST_SKIP() << "the limits allow no real-time scheduling";
    use_an_sdl_device();
    run_on_desktop(render_a_note, 0, nullptr);
    EXPECT_TRUE(rendered_in_real_time);
}

// As a user whom the limits allow no real-time scheduling, and who has no RealtimeKit to ask.
[[noreturn]] void play_where_real_time_is_refused() {
    const rlimit none{.rlim_cur = 0, .rlim_max = 0};
    setrlimit(RLIMIT_RTPRIO, &none);
    if (setuid(65534) != 0) std::_Exit(2);
    run_on_desktop(render_a_note, 0, nullptr);
    std::_Exit(buffers_rendered == 0 ? 3 : rendered_in_real_time ? 4 : 0);
}

TEST(SdlDevice, PlaysQuietlyWhereRealTimeIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can become a user whom the limits refuse";
    use_an_sdl_device();
    EXPECT_EXIT(
        play_where_real_time_is_refused(), testing::ExitedWithCode(0),
        "^CRITICAL: You are using the SDL disk i/o audio driver!\nCRITICAL:  Writing to file \\[/dev/null\\]\\.\n$");
}

// The main program computes in steps of a millisecond, and lets the callback in between them.
int compute_in_steps(std::span<const std::string>) {
    prepare_the_tone();
    tone::key_on();
    delay(300);
    // Other programs' real-time threads may share the processor now and then, and hold up a round by themselves: but
    // a callback that waited for the main program's turn among the busy threads would wait long in every round.
    double shortest_longest_wait = 1e9;
    for (int round = 0; round < 3 && shortest_longest_wait >= 3; ++round) {
        take_longest_audio_wait_ms();
        for (const auto end = Clock::now() + std::chrono::seconds(1); Clock::now() < end;) {
            compute_for(std::chrono::milliseconds(1));
            yield_processor();
        }
        shortest_longest_wait = std::min(shortest_longest_wait, take_longest_audio_wait_ms());
    }
    EXPECT_LT(shortest_longest_wait, 3);
    return 0;
}

// The main program shares one processor with busy threads, and would get a fifth of it: while the callback waits, the
// main program is lent its priority, and finishes its step at once.
TEST(SdlDevice, WaitsForAPreemptedMainProgramOnlyForItsStep) {
    if (!may_run_in_real_time()) GTEST_SKIP() << "the limits allow no real-time scheduling";
    cpu_set_t all;
    sched_getaffinity(0, sizeof all, &all);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);  // which the threads started from here inherit
    std::vector<std::jthread> busy;
    for (int i = 0; i < 4; ++i) {
        busy.emplace_back([](std::stop_token stop) {
            while (!stop.stop_requested()) {
            }
        });
    }

    use_an_sdl_device();
    run_on_desktop(compute_in_steps, 0, nullptr);
    busy.clear();
    sched_setaffinity(0, sizeof all, &all);
}

// As a main program does that computes for a while, loading a large song, say, while the callback waits.
int hold_the_processor_long(std::span<const std::string>) {
    prepare_the_tone();
    tone::key_on();
    watch_audio(see_the_render_thread);
    delay(300);
    watch_audio(nullptr);
    hold_the_processor_for(std::chrono::milliseconds(300));
    delay(100);
    return 0;
}

// RealtimeKit grants real time only to a program that limits how long its real-time threads may run without sleeping,
// and SDL sets the limit so as it asks: a signal that ends the program after 100 ms, and death after 200 ms.
[[noreturn]] void hold_the_processor_under_the_limit_of_realtime_kit() {
    const rlimit limit{.rlim_cur = 100'000, .rlim_max = 200'000};
    setrlimit(RLIMIT_RTTIME, &limit);
    run_on_desktop(hold_the_processor_long, 0, nullptr);
    std::_Exit(rendered_in_real_time ? 0 : 5);
}

// A main program that is lent the callback's priority falls under that limit too.
TEST(SdlDevice, LendsAMainProgramNoRealTimeUnderTheLimitOfRealtimeKit) {
    if (!may_run_in_real_time()) GTEST_SKIP() << "the limits allow no real-time scheduling";
    use_an_sdl_device();
    EXPECT_EXIT(hold_the_processor_under_the_limit_of_realtime_kit(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform
