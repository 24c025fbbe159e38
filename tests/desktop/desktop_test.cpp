#include "platform/sdl/desktop.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "drive/recorder.hpp"
#include "drive/temp_directory.hpp"
#include "platform/chip_ports.hpp"
#include "platform/console.hpp"
#include "platform/display.hpp"
#include "platform/machine.hpp"
#include "platform/tone.hpp"
#include "with_sound_server.hpp"

// Where the server is too slow for a stream of our own, SDL plays to it, and SDL's driver for it leaks what it asks
// the server about the output. The server's library is built without frame pointers, so that only the slow unwinder
// finds the call in the leak's origin.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:pa_context_get_sink_info_by_index\n"; }

namespace platform {
namespace {

using testing::ExitedWithCode;

int run_with_audio_driver(const char* driver, Program program) {
    setenv("SDL_AUDIODRIVER", driver, /*replace=*/1);
    return run_on_desktop(program, 0, nullptr);
}

void report(const Crash& crash) {
    close_display();
    WaitRetrace();
    report_problem("report " + std::to_string(crash.code));
}

int throw_in_the_timer(std::span<const std::string>) {
    set_crash_handler(report);
    // Its words reach the console harmless, as the host's may not be.
    set_timer_interrupt([] { throw std::runtime_error("\x1B]0;in the audio thread\a"); });
    delay(60'000);
    return 0;
}

int abort_in_the_main_program(std::span<const std::string>) {
    set_crash_handler(report);
    set_timer_interrupt([] {});
    delay(20);
    std::abort();
}

TEST(Desktop, CrashOnEitherThreadIsReported) {
    EXPECT_EXIT(run_with_audio_driver("dummy", throw_in_the_timer), ExitedWithCode(70),
                "\\?]0;in the audio thread\\?\nreport 70");
    EXPECT_EXIT(run_with_audio_driver("dummy", abort_in_the_main_program), ExitedWithCode(134), "report 134");
}

TEST(Desktop, WithoutAnAudioDeviceTheChipIsMuteButTheTimerRuns) {
    run_with_audio_driver("no such driver", [](std::span<const std::string>) {
        EXPECT_EQ(read_chip_status(), 0xFF);
        EXPECT_NE(sound_failure(), "");

        static int interrupts = 0;
        set_timer_divisor(kTimerClock / 1000);
        set_timer_interrupt([] { ++interrupts; });
        for (int wait = 0; wait < 100 && interrupts < 50; ++wait) delay(10);
        EXPECT_GE(interrupts, 50);
        return 0;
    });
}

// A peak that only a struck note reaches.
constexpr int kLoud = 2000;

// Measures a span on the machine's clock and on the wall clock at once. A wait may last longer than it asks while the
// host is busy, and the machine's clock must then keep up with the time that really passed.
class Stopwatch {
public:
    Samples machine() const { return machine_time() - machine_start_; }
    Samples wall() const {
        const auto passed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - wall_start_);
        return passed.count() * kSampleRate / 1'000'000;
    }

private:
    using Clock = std::chrono::steady_clock;

    Samples machine_start_ = machine_time();
    Clock::time_point wall_start_ = Clock::now();
};

// What left the audio callback. The callback fills it with the processor held, and the test reads it so.
struct Heard {
    Samples start = -1;
    std::vector<chip::Frame> frames;
};
Heard heard;

void listen(std::span<const chip::Frame> frames) {
    if (heard.start < 0) heard.start = machine_time() - std::ssize(frames);
    heard.frames.insert(heard.frames.end(), frames.begin(), frames.end());
}

// Rounds in which a busy machine may spoil a measurement by itself, and in which a fault would spoil it every time.
constexpr int kRounds = 5;

// While the device rests, a wait lasts as long on the machine's clock as on the wall's. A busy machine may hold up the
// main program as a wait ends, which lengthens the wait on the wall clock alone.
Samples least_drift_while_resting() {
    Samples least = std::numeric_limits<Samples>::max();
    for (int round = 0; round < kRounds && least >= samples_in(100); ++round) {
        const Stopwatch rested;
        delay(500);
        least = std::min(least, std::abs(rested.machine() - rested.wall()));
    }
    return least;
}

// Strikes the tone, and listens until the device has given out 200 ms. Where a busy machine keeps the device from
// taking over while the program waits for it, the note goes on unheard for a moment, and what is heard starts after it.
Samples strike_and_listen() {
    heard = {};
    watch_audio(listen);
    const Samples struck = machine_time();
    tone::key_on();
    for (int waited = 0; waited < 3000 && std::ssize(heard.frames) < samples_in(200); waited += 10) delay(10);
    watch_audio(nullptr);
    return struck;
}

int strike_after_a_rest(std::span<const std::string>) {
    set_timer_interrupt([] {});
    tone::set_up();
    delay(500);
    EXPECT_FALSE(audio_rests()) << "silent, but not yet for long";
    // On the device's clock, which a busy machine may hold up with the device.
    with_sound_server::rest_within(6000);
    EXPECT_LT(least_drift_while_resting(), samples_in(100)) << "on the wall clock";

    Samples struck = strike_and_listen();
    for (int round = 1; round < kRounds && heard.start != struck; ++round) {
        tone::key_off();
        with_sound_server::rest_within(6000);
        struck = strike_and_listen();
    }
    EXPECT_FALSE(audio_rests());
    EXPECT_EQ(heard.start, struck) << "the device takes over where the note was struck";
    EXPECT_GT(drive::peak(heard.frames), kLoud);
    EXPECT_LE(drive::peak(std::span(heard.frames).first(std::min<std::size_t>(heard.frames.size(), 1))), 64)
        << "from silence";
    return 0;
}

// SDL's disk driver asks for sound at the pace of a real device; its dummy driver never does.
TEST(Desktop, AudioDeviceRestsWhileTheChipIsSilentAndWakesForAWholeNote) {
    setenv("SDL_DISKAUDIOFILE", "/dev/null", /*replace=*/1);
    run_with_audio_driver("disk", strike_after_a_rest);
}

// Where there is no sound card, only the program's own line is seen.
TEST(Desktop, MissingSoundCardIsReportedInOneLine) {
    setenv("AUDIODEV", "hw:99", /*replace=*/1);
    EXPECT_EXIT(run_with_audio_driver("alsa",
                                      [](std::span<const std::string>) {
                                          report_problem(sound_failure());
                                          _exit(0);  // before a leak checker could add its own lines
                                          return 0;
                                      }),
                ExitedWithCode(0), testing::MatchesRegex("There is no audio device \\(ALSA: [^\n]*\\)\\.\n"));
}

// As some shells, batch systems and sandboxes set it, where no sound server runs: SDL and ALSA's plugin look for one in
// vain with the server's library, which would say on the console that it could not share memory.
TEST(Desktop, ALimitOnFileSizesWithoutASoundServerLeavesOnlyTheProgramsOwnLine) {
    const drive::TempDirectory nowhere;
    setenv("PULSE_SERVER", ("unix:" + nowhere.path() + "/native").c_str(), /*replace=*/1);
    for (const char* variable : {"SDL_AUDIODRIVER", "AUDIODEV"}) unsetenv(variable);
    EXPECT_EXIT(
        {
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 2048;
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
            run_on_desktop(
                [](std::span<const std::string>) {
                    // A machine with a sound card plays to it.
                    if (const std::string failure = sound_failure(); !failure.empty()) report_problem(failure);
                    _exit(0);  // before a leak checker could add its own lines
                    return 0;
                },
                0, nullptr);
        },
        ExitedWithCode(0), testing::MatchesRegex("(There is no audio device \\([^\n]*\\)\\.\n)?"));
    unsetenv("PULSE_SERVER");
}

// SDL's disk driver stalls once the pipe that it writes to is full.
int outlast_a_stalled_device(std::span<const std::string>) {
    int unread[2];
    if (pipe(unread) != 0) return 1;
    setenv("SDL_DISKAUDIOFILE", ("/dev/fd/" + std::to_string(unread[1])).c_str(), /*replace=*/1);
    if (!sound_failure().empty()) return 2;
    set_timer_interrupt([] {});
    while (machine_time() < samples_in(1000)) delay(50);
    return 7;
}

TEST(Desktop, AStalledAudioDeviceStopsNeitherTheClockNorTheExit) {
    EXPECT_EXIT(run_with_audio_driver("disk", outlast_a_stalled_device), ExitedWithCode(7), "");
}

using with_sound_server::kRanShort;
using with_sound_server::prepare_the_tone;
using with_sound_server::rest_within;
using with_sound_server::server;
using with_sound_server::wait_for_the_sink;

class SoundServer : public with_sound_server::Test {
protected:
    static void run(Program program) { EXPECT_EQ(run_on_desktop(program, 0, nullptr), 0); }
};

void strike_for(int milliseconds) {
    for (int waited = 0; waited < milliseconds; waited += 250) {
        tone::key_off();
        tone::key_on();
        delay(250);
    }
}

// Strikes the tone again and again until the audio callback gives it out.
bool heard_within(int milliseconds) {
    watch_audio(listen);
    for (int waited = 0; waited < milliseconds && drive::peak(heard.frames) < kLoud; waited += 250) strike_for(250);
    watch_audio(nullptr);
    return drive::peak(heard.frames) >= kLoud;
}

bool played_in_its_own_protocol() { return SDL_WasInit(SDL_INIT_AUDIO) == 0; }

// A device that is still stalled at the end ends the process at once, with the program's code: so a failure must
// show in it.
int code_of_the_test() { return testing::Test::HasFailure() ? 1 : 0; }

// The server is played to in its own protocol, and SDL's audio is left alone.
TEST_F(SoundServer, StreamRestsAndWakesForAWholeNote) {
    setenv("SDL_AUDIODRIVER", "PulseAudio", /*replace=*/1);  // as SDL reads it, whatever the case
    run_on_desktop(
        [](std::span<const std::string> arguments) {
            set_timer_interrupt([] {});
            wait_for_the_sink();
            const int code = strike_after_a_rest(arguments);
            EXPECT_TRUE(played_in_its_own_protocol());
            return code;
        },
        0, nullptr);
}

// As some shells, batch systems and sandboxes set it: far below the memory that the server's library would share with
// the server through a file, and would complain of on the console. A busy machine may gap the sound, and the program
// then rightly says so: that line alone may be on the console.
TEST_F(SoundServer, IsPlayedToUnderALimitOnFileSizesWithoutAWord) {
    EXPECT_EXIT(
        {
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 2048;
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
            run([](std::span<const std::string>) {
                prepare_the_tone();
                wait_for_the_sink();
                EXPECT_TRUE(heard_within(3000));
                EXPECT_TRUE(played_in_its_own_protocol());
                return code_of_the_test();
            });
            _exit(code_of_the_test());  // before a leak checker could add its own lines
        },
        ExitedWithCode(0), testing::MatchesRegex("(" + kRanShort + ")?"));
}

int outlast_the_sound_server(std::span<const std::string>) {
    prepare_the_tone();
    strike_for(500);
    EXPECT_EQ(sound_failure(), "");

    // Where it went, nothing answers; and no other server is to be looked for in its place.
    const std::string address = std::getenv("PULSE_SERVER");
    server.reset();
    setenv("PULSE_SERVER", address.c_str(), /*replace=*/1);
    setenv("SDL_AUDIODRIVER", "pulseaudio", /*replace=*/1);
    const Stopwatch lost;
    strike_for(1000);
    EXPECT_NEAR(lost.machine(), lost.wall(), samples_in(250)) << "on the wall clock";

    server.emplace();
    EXPECT_TRUE(heard_within(5000)) << "played to the new server";
    return code_of_the_test();
}

TEST_F(SoundServer, ThatGoesAwayIsFoundAgainWhenItComesBack) { run(outlast_the_sound_server); }

// The server hangs, so that the stream stalls, and is then stopped for good and started again.
int outlast_a_sound_server_that_hung(std::span<const std::string>) {
    prepare_the_tone();
    wait_for_the_sink();
    tone::key_on();
    kill(server->id(), SIGSTOP);
    delay(3000);
    kill(server->id(), SIGKILL);
    server.reset();
    server.emplace();

    EXPECT_TRUE(heard_within(5000)) << "played to the new server";
    server.reset();  // should the process end at once
    return code_of_the_test();
}

TEST_F(SoundServer, ThatHungAndWasRestartedIsPlayedTo) { run(outlast_a_sound_server_that_hung); }

// A paused stream is the program's own, and keeps no output awake. -1 where the server does not answer.
int streams_playing_on_the_sound_server() {
    FILE* const list = popen("pactl list sink-inputs", "r");
    if (!list) return -1;
    int playing = 0;
    for (char line[256]; std::fgets(line, sizeof line, list);) {
        playing += std::string_view(line).find("Corked: no") != std::string_view::npos;
    }
    return pclose(list) == 0 ? playing : -1;
}

// The device rests, and the server takes the pause or the end of the stream in its own time, which a busy machine or
// a slow first start may make long. Stopped before it has, the server would take the rest and the wake together.
void rest_on_the_sound_server() {
    rest_within(6000);
    for (int waited = 0; waited < 3000 && streams_playing_on_the_sound_server() != 0; waited += 50) delay(50);
    EXPECT_EQ(streams_playing_on_the_sound_server(), 0) << "the server has taken the rest";
}

// The server is too slow to answer the wake in time, but answers after all.
int wake_a_sound_server_that_is_slow(std::span<const std::string>) {
    prepare_the_tone();
    rest_on_the_sound_server();
    kill(server->id(), SIGSTOP);
    {
        const std::jthread answers_later([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            kill(server->id(), SIGCONT);
        });
        tone::key_on();
        delay(200);
    }
    rest_within(8000);
    EXPECT_EQ(streams_playing_on_the_sound_server(), 0) << "none left behind";
    return code_of_the_test();
}

TEST_F(SoundServer, ThatIsSlowToMakeTheStreamIsLeftNoneOfIt) { run(wake_a_sound_server_that_is_slow); }

// Restarted while the device rests, and so found lost only when a note wakes it.
int wake_to_a_restarted_sound_server(std::span<const std::string>) {
    prepare_the_tone();
    rest_within(6000);
    server.reset();
    server.emplace();

    watch_audio(listen);
    tone::key_on();
    delay(300);
    watch_audio(nullptr);
    EXPECT_GT(drive::peak(heard.frames), kLoud) << "from the note's first sample";
    EXPECT_TRUE(played_in_its_own_protocol()) << "to the new server";
    return code_of_the_test();
}

TEST_F(SoundServer, RestartedDuringARestIsPlayedToWhenTheDeviceWakes) { run(wake_to_a_restarted_sound_server); }

// A server that does not answer holds up neither the start nor the clock, and is played to once it does.
int start_while_the_sound_server_hangs(std::span<const std::string>) {
    prepare_the_tone();
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(sound_failure(), "") << "the chip answers";
    // Only the socket's answer is waited for, which the system gives at once.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(500))
        << "the server is not waited for";
    delay(10);  // which makes up for some of the wait
    const Stopwatch waited;
    for (int i = 0; i < 50; ++i) delay(10);
    EXPECT_NEAR(waited.machine(), waited.wall(), samples_in(150)) << "on the wall clock";

    kill(server->id(), SIGCONT);
    EXPECT_TRUE(heard_within(8000));
    EXPECT_TRUE(played_in_its_own_protocol());
    return code_of_the_test();
}

TEST_F(SoundServer, ThatHangsAtTheStartHoldsNothingUp) {
    kill(server->id(), SIGSTOP);
    run(start_while_the_sound_server_hangs);
}

// Waking to a server that has stopped answering: the keys and the clock go on by the wall clock while it is asked,
// and it is played to once it answers again.
int wake_to_a_stopped_sound_server(std::span<const std::string>) {
    using Clock = std::chrono::steady_clock;
    prepare_the_tone();
    wait_for_the_sink();
    rest_on_the_sound_server();
    kill(server->id(), SIGSTOP);

    const auto asked = Clock::now();
    const Samples woken = machine_time();
    Clock::duration longest_strike{};
    for (int strike = 0; strike < 6; ++strike) {
        const auto struck = Clock::now();
        strike_for(250);
        longest_strike = std::max(longest_strike, Clock::now() - struck);
    }
    const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked);
    EXPECT_LT(longest_strike, std::chrono::milliseconds(400)) << "no strike waits for the server";
    EXPECT_NEAR(machine_time() - woken, samples_in(passed.count()), samples_in(250)) << "on the wall clock";

    kill(server->id(), SIGCONT);
    EXPECT_TRUE(heard_within(5000));
    EXPECT_TRUE(played_in_its_own_protocol());
    return code_of_the_test();
}

TEST_F(SoundServer, ThatStopsDuringARestHoldsNothingUpWhenTheDeviceWakes) { run(wake_to_a_stopped_sound_server); }

// The server goes away, and nothing answers where it was; SDL's device would play.
void take_away_the_sound_server() {
    const std::string address = std::getenv("PULSE_SERVER");
    server.reset();
    setenv("PULSE_SERVER", address.c_str(), /*replace=*/1);
    setenv("SDL_AUDIODRIVER", "pulseaudio,disk", /*replace=*/1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", /*replace=*/1);
}

// Restarted while a song plays: a server that is back within a moment is played to, and SDL is not asked at all.
int outlast_a_quick_restart(std::span<const std::string>) {
    prepare_the_tone();
    wait_for_the_sink();
    strike_for(500);
    take_away_the_sound_server();
    strike_for(500);
    server.emplace();

    heard = {};
    EXPECT_TRUE(heard_within(3000)) << "played to the restarted server";
    EXPECT_TRUE(played_in_its_own_protocol());
    return code_of_the_test();
}

TEST_F(SoundServer, ThatIsRestartedWhilePlayingIsPlayedToAgainAtOnce) { run(outlast_a_quick_restart); }

// Gone for longer, while a song plays: SDL's device plays in its place, until the device has rested and wakes to
// the server that is back.
int return_to_the_sound_server(std::span<const std::string>) {
    prepare_the_tone();
    wait_for_the_sink();
    strike_for(500);
    take_away_the_sound_server();
    strike_for(3000);  // past the moment for which it is asked again

    heard = {};
    EXPECT_TRUE(heard_within(2000)) << "played to SDL's device";
    EXPECT_FALSE(played_in_its_own_protocol());
    server.emplace();
    EXPECT_EQ(streams_playing_on_the_sound_server(), 0);

    rest_within(6000);
    heard = {};
    EXPECT_TRUE(heard_within(1000)) << "played to the server";
    EXPECT_EQ(streams_playing_on_the_sound_server(), 1);
    return code_of_the_test();
}

TEST_F(SoundServer, ThatWentAwayIsPlayedToAgainAfterARest) { run(return_to_the_sound_server); }

// Not null, which the undefined-behaviour checker would catch first.
int volatile* volatile nowhere = reinterpret_cast<int*>(alignof(int));

int fault_in_the_timer(std::span<const std::string>) {
    set_crash_handler(report);
    set_timer_interrupt([] {
        if (machine_time() > samples_in(100)) *nowhere = 1;
    });
    delay(3000);
    return 0;
}

// The server's library blocks every signal on the thread that it calls back on.
TEST_F(SoundServer, FaultOnItsThreadIsReported) {
    EXPECT_EXIT(run_on_desktop(fault_in_the_timer, 0, nullptr), ExitedWithCode(kFirstSignalCode + SIGSEGV),
                "report 139");
}

// Ten minutes of real time would be past the test's time limit.
TEST(Desktop, WaitsCostNothingBeforeThereIsAWindowOrATimer) {
    run_with_audio_driver("dummy", [](std::span<const std::string>) {
        delay(600'000);
        EXPECT_GT(machine_time(), samples_in(500'000));
        return 0;
    });
}

}  // namespace
}  // namespace platform
