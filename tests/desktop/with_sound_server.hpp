// What the tests of playing to a desktop's sound server share: a server of each test's own, of the kind that
// ZENKOVRA_SOUND_SERVER chooses, and the steps of a tone that is struck and let rest.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>

#include <iostream>
#include <optional>
#include <string>

#include "drive/sound_server.hpp"
#include "platform/machine.hpp"
#include "platform/sdl/desktop.hpp"
#include "platform/tone.hpp"

namespace platform::with_sound_server {

// What a program says at its end where the sound ran short, as a regular expression. A busy machine may make it say
// so in any test, and only a test of the gaps themselves asks for it.
inline const std::string kRanShort = "The sound ran short (once|[0-9]+ times): the processor was too busy\\.\n";

// Each test has a sound server of its own, which it may stop, hold up or start again.
inline std::optional<drive::SoundServer> server;

class Test : public testing::Test {
protected:
    void SetUp() override {
        const drive::SoundServer::Kind kind = drive::SoundServer::chosen();
        if (!drive::SoundServer::missing(kind).empty()) {
            GTEST_SKIP() << drive::SoundServer::name_of(kind) << " is not installed";
        }
        server.emplace(kind);
    }

    // What the server said may tell why.
    void TearDown() override {
        if (server) kill(server->id(), SIGCONT);
        if (server && HasFailure()) std::cerr << server->logs();
        server.reset();
    }
};

// The timer runs, and the tone is ready to strike.
inline void prepare_the_tone() {
    set_timer_interrupt([] {});
    tone::set_up();
}

// A new sink that leads nowhere first lets a block of silence go by, of up to two seconds.
inline void wait_for_the_sink() {
    for (int waited = 0; waited < 3000 && machine_time() < samples_in(100); waited += 10) delay(10);
}

inline void rest_within(int milliseconds) {
    for (int waited = 0; waited < milliseconds && !audio_rests(); waited += 50) delay(50);
    EXPECT_TRUE(audio_rests());
}

}  // namespace platform::with_sound_server
