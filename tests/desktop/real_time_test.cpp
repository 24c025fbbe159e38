// The sound under load: the thread that renders it comes first, and the gaps that are heard anyway are counted.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "drive/sound_server.hpp"
#include "platform/machine.hpp"
#include "platform/sdl/desktop.hpp"
#include "platform/tone.hpp"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

bool sound_server_is_installed() { return std::system("command -v pulseaudio >/dev/null") == 0; }

class UnderLoad : public testing::Test {
protected:
    void SetUp() override {
        if (!sound_server_is_installed()) GTEST_SKIP() << "PulseAudio is not installed";
        server_.emplace();
    }

    std::optional<drive::SoundServer> server_;
};

void prepare_the_tone() {
    set_timer_interrupt([] {});
    tone::set_up();
}

// A new sink that leads nowhere first lets a block of silence go by, of up to two seconds.
void wait_for_the_sink() {
    for (int waited = 0; waited < 3000 && machine_time() < samples_in(100); waited += 10) delay(10);
}

void rest_within(int milliseconds) {
    for (int waited = 0; waited < milliseconds && !audio_rests(); waited += 50) delay(50);
    EXPECT_TRUE(audio_rests());
}

// As a main program does that forgets to give up the processor.
void hold_the_processor_for(std::chrono::milliseconds time) {
    for (const auto end = Clock::now() + time; Clock::now() < end;) {
    }
}

int hold_the_sound_up_once(std::span<const std::string>) {
    prepare_the_tone();
    wait_for_the_sink();
    tone::key_on();
    delay(500);
    EXPECT_EQ(audio_underruns(), 0) << "a stream that starts has not run short";

    hold_the_processor_for(std::chrono::milliseconds(100));
    delay(500);
    EXPECT_EQ(audio_underruns(), 1);

    tone::key_off();
    rest_within(6000);
    tone::key_on();
    delay(500);
    EXPECT_EQ(audio_underruns(), 1) << "neither the rest nor the wake is a gap";
    return 0;
}

TEST_F(UnderLoad, GapsInTheSoundAreCountedAndToldOfAtTheEnd) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_on_desktop(hold_the_sound_up_once, 0, nullptr), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "The sound ran short once: the processor was too busy.\n");
}

}  // namespace
}  // namespace platform
