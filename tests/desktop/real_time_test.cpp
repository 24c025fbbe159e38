// The sound under load: the thread that renders it comes first, and the gaps that are heard anyway are counted.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "drive/temp_directory.hpp"
#include "platform/machine.hpp"
#include "platform/pulse/server.hpp"
#include "platform/sdl/desktop.hpp"
#include "platform/tone.hpp"
#include "with_sound_server.hpp"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

using with_sound_server::kRanShort;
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

// What the stream holds, as the server reports it, which takes a while. The part in the stream's own buffer is reported
// as it stands: low for a moment each time the sink has taken from it, and never above what the stream holds. So the
// most of a few reports is what it holds.
double latency_ms() {
    const ProcessorReleased released;
    double most = 0;
    for (int report = 0; report < 3; ++report) most = std::max(most, server->latency_ms());
    return most;
}

// Rounds in which a busy machine may gap the sound by itself, and in which a fault would gap it every time.
constexpr int kRounds = 8;

// PipeWire's reports what a stream was granted when it was made.
bool server_reports_latency_as_it_changes() { return server->kind() != drive::SoundServer::Kind::pipewire; }

// The tone wakes the device. A new stream plays once the server has its first frames, and were the rest or the wake
// counted as a gap, it would be counted then; a busy machine gaps the sound at any time, and more often the longer it
// plays.
void wake_to_the_tone() {
    const int rendered = buffers_rendered;
    watch_audio(see_the_render_thread);
    tone::key_on();
    for (int waited = 0; waited < 3000 && buffers_rendered == rendered; waited += 10) delay(10);
    watch_audio(nullptr);
    delay(200);
}

int hold_the_sound_up_once(std::span<const std::string>) {
    prepare_the_tone();
    wait_for_the_sink();
    tone::key_on();
    delay(500);
    // A busy machine may gap the sound by itself, so only what the hold and the rest add is counted. That is counted
    // from after the latency is read: the reports take a while, in which the machine may gap the sound and the stream
    // grow for it, and the stream is known to have grown with the hold only where nothing had gapped until then.
    const double latency = latency_ms();
    const int before = audio_underruns();
    // A sink that a busy machine has just made may still be playing a long first block of silence, which a hold does
    // not starve; were holds not counted, no round would count one.
    int held = before;
    for (int round = 0; round < kRounds && held == before; ++round) {
        hold_the_processor_for(std::chrono::milliseconds(100));
        delay(500);
        held = audio_underruns();
    }
    EXPECT_GT(held, before) << "the hold is a gap";
    // The server takes the request in its own time, which a busy machine may make long, and what it holds is known
    // once it reports what the program asked for; the latency read before the hold may have been read before it took
    // the request of an earlier gap, too. After earlier gaps the stream may hold the most that it is let already, and
    // is then not seen to grow.
    double held_latency = latency_ms();
    bool held_latency_seen = false;
    if (server_reports_latency_as_it_changes()) {
        // Nearly what was asked for: a report may fall a little short of what the stream holds.
        const double held_in_full = 0.9 * pulse::latency_asked_ms();
        for (int waited = 0; waited < 3000 && held_latency < held_in_full; waited += 100) {
            delay(100);
            held_latency = std::max(held_latency, latency_ms());
        }
        held_latency_seen = held_latency >= held_in_full;
        if (before == 0) {
            EXPECT_GT(held_latency, 1.5 * latency) << "the server holds more from now on";
        }
    }
    const int seen = audio_underruns();

    // Were a rest or a wake counted, every round would count it; a busy machine gaps only some. A gap is counted only
    // once the stream plays again, which none does while the device rests: so what is counted from the rest on is the
    // rest's and the wake's, and not that of the silence before it, which a busy machine may gap too. A new stream
    // holds half as much as the last one did, which is known only while nothing has gapped the sound since that was
    // read.
    bool a_round_counted_nothing = false;
    for (int round = 0; round < kRounds && !a_round_counted_nothing; ++round) {
        tone::key_off();
        rest_within(6000);
        const int at_the_rest = audio_underruns();
        wake_to_the_tone();
        const double new_latency = server_reports_latency_as_it_changes() ? latency_ms() : 0;
        a_round_counted_nothing = audio_underruns() == at_the_rest;
        if (a_round_counted_nothing && audio_underruns() == seen && held_latency_seen) {
            EXPECT_LT(new_latency, 0.75 * held_latency) << "the busy spell is over, and the new stream holds less";
        }
    }
    EXPECT_TRUE(a_round_counted_nothing) << "neither the rest nor the wake is a gap";
    return 0;
}

TEST_F(ServerStream, GapsInTheSoundAreCountedAndToldOfAtTheEnd) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_on_desktop(hold_the_sound_up_once, 0, nullptr), 0);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::MatchesRegex(kRanShort));
}

// As Ctrl+Z in its terminal and fg do: another process stops the program where it is, and then continues it.
void stop_this_program_for(std::chrono::milliseconds time) {
    const pid_t program = getpid();
    const timespec stopped{.tv_sec = time.count() / 1000, .tv_nsec = time.count() % 1000 * 1'000'000};
    const pid_t stopper = fork();
    if (stopper == 0) {
        // Only what a signal handler may do, in the child of a process with threads.
        kill(program, SIGSTOP);
        nanosleep(&stopped, nullptr);
        kill(program, SIGCONT);
        _exit(0);
    }
    ASSERT_GT(stopper, 0) << "cannot start a process";
    while (waitpid(stopper, nullptr, WNOHANG) == 0) delay(50);
}

std::atomic<int> continues_handled = 0;

int stop_then_hold_up_the_sound(std::span<const std::string>) {
    prepare_the_tone();
    wait_for_the_sink();
    tone::key_on();
    delay(500);

    // Were a stop counted, every round would count it; a busy machine gaps only some.
    bool a_stop_counted_nothing = false;
    for (int round = 0; round < kRounds && !a_stop_counted_nothing; ++round) {
        const int before = audio_underruns();
        stop_this_program_for(std::chrono::milliseconds(2000));
        delay(500);
        a_stop_counted_nothing = audio_underruns() == before;
    }
    EXPECT_TRUE(a_stop_counted_nothing) << "a stop is no gap of the program's";
    EXPECT_GT(continues_handled, 0) << "the handler that was in place is still called";

    // Well after the continue. On a busy machine the stop rounds may last until the tone has died away and the device
    // rests; the stream of the wake then plays only once the server starts it, up to two seconds on, and a hold before
    // that gaps no sound. Were a busy spell after a stop not counted, no round would count it.
    delay(1000);
    bool a_hold_counted = false;
    for (int round = 0; round < kRounds && !a_hold_counted; ++round) {
        tone::key_off();
        tone::key_on();
        delay(500);
        const int before = audio_underruns();
        hold_the_processor_for(std::chrono::milliseconds(300));  // past the longest that the server may hold
        delay(500);
        a_hold_counted = audio_underruns() > before;
    }
    EXPECT_TRUE(a_hold_counted) << "a busy spell after a stop is a gap";
    return 0;
}

TEST_F(ServerStream, AStopIsNoGapButABusySpellAfterItIs) {
    struct sigaction counting {};
    counting.sa_handler = [](int) { ++continues_handled; };
    sigaction(SIGCONT, &counting, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_on_desktop(stop_then_hold_up_the_sound, 0, nullptr), 0);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::MatchesRegex(kRanShort));
}

// Two orders of one long note, at speed 2: about five seconds.
std::string long_note() {
    using namespace std::string_literals;
    return "RAD by REALiTY!!\x10\x02"s +
           "\x01\x21\x21\x00\x3F\xF0\xF0\x0F\x0F\x00\x00\x00\x00"s +  // instrument 1, and no more
           "\x02\x00\x00"s +                                          // the order list
           "\x62\x00"s + std::string(62, '\0') +                      // where the patterns are
           "\x80\x80\x3C\x10"s;                                       // the note, on the first line
}

// The real player, playing the song in its jukebox mode so that it ends by itself, with its standard error in a file.
struct Player {
    pid_t id = -1;
    std::string errors;
};

Player start_the_player(const std::string& song, const std::string& name) {
    const std::string errors = song + "." + name + ".errors";
    const pid_t player = fork();
    if (player == 0) {
        const int nothing = open("/dev/null", O_RDWR);
        const int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(nothing, STDIN_FILENO);
        dup2(nothing, STDOUT_FILENO);
        dup2(file, STDERR_FILENO);
        execl(PLAYER, PLAYER, song.c_str(), "/jukebox", nullptr);
        _exit(127);
    }
    return {player, errors};
}

// What it said on standard error, once it has ended.
std::string errors_at_the_end(const Player& player) {
    if (player.id < 0) return "cannot start the player";
    int status = 0;
    bool ended = false;
    for (int waited = 0; waited < 200 && !ended; ++waited) {
        ended = waitpid(player.id, &status, WNOHANG) == player.id;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!ended) {
        kill(player.id, SIGKILL);
        waitpid(player.id, nullptr, 0);
        return "the player did not end";
    }
    std::ifstream file(player.errors);
    const std::string said{std::istreambuf_iterator<char>(file), {}};
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? said : "exit status " + std::to_string(status) + ": " + said;
}

// The sound gaps for as long as the program is stopped, and the processor had no part in it. A busy machine may gap
// the sound of either player by itself, in some runs: the one that is left alone tells whether it did.
TEST_F(ServerStream, PlayerStoppedWhileItPlaysEndsWithoutBlamingTheProcessor) {
    const drive::TempDirectory files;
    const std::string song = files.write("note.rad", long_note());
    std::string said;
    int machine_gapped = 0;
    for (int run = 0; run < 5; ++run) {
        const Player left_alone = start_the_player(song, "alone");
        const Player stopped = start_the_player(song, "stopped");
        // A new sink may let up to two seconds of silence go by before it plays.
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        kill(stopped.id, SIGSTOP);
        std::this_thread::sleep_for(std::chrono::seconds(3));
        kill(stopped.id, SIGCONT);
        said = errors_at_the_end(stopped);
        if (!errors_at_the_end(left_alone).empty()) ++machine_gapped;
        if (said.empty()) return;
    }
    if (machine_gapped > 0) GTEST_SKIP() << "the machine gapped the sound by itself: " << said;
    EXPECT_EQ(said, "");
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
