/*
 * Checks which key events come of a terminal's bytes, and that a program gives the terminal back
 * however it ends. The decoder tests feed one decoder that keeps its state from call to call, so
 * the order and times of their lines matter. The other test runs a child on a pseudo-terminal,
 * waits for its prompt, sends a key, and then looks at the exit status, the echo mode and the last
 * output.
 */
#include <gmock/gmock.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/console.hpp"
#include "platform/keyboard.hpp"
#include "platform/sdl/desktop.hpp"
#include "platform/terminal/key_decoder.hpp"

namespace platform::terminal {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Decoder : public testing::Test {
protected:
    std::vector<KeyEvent> at(int milliseconds, std::string_view bytes = {}) {
        std::vector<KeyEvent> events;
        for (const HostKey& key : decoder_.decode(bytes, samples_in(milliseconds)))
            events.push_back({key.key, key.pressed});
        return events;
    }

    static KeyEvent down(Scan key) { return {.key = key, .pressed = true}; }
    static KeyEvent up(Scan key) { return {.key = key, .pressed = false}; }

private:
    KeyDecoder decoder_;
};

// The press at 0 outlasts the 650 ms before the first repeat. After the repeat at 760, 160 ms of
// silence bring the release at 920.
TEST_F(Decoder, SpaceIsHeldWhileItsRepeatsKeepComing) {
    EXPECT_THAT(at(0, " "), ElementsAre(down(Scan::space)));
    EXPECT_THAT(at(650), IsEmpty());
    EXPECT_THAT(at(660, " "), IsEmpty());
    EXPECT_THAT(at(760, " "), IsEmpty());
    EXPECT_THAT(at(920), ElementsAre(up(Scan::space)));
}

TEST_F(Decoder, EscapeSequencesAreNotEsc) {
    EXPECT_THAT(at(0, "\033[A\033OP\033[15;2~\033x\033["), IsEmpty());
    EXPECT_THAT(at(0, "\033[B\177\033"),
                ElementsAre(down(Scan::backspace), up(Scan::backspace), down(Scan::esc), up(Scan::esc)));
}

int wait_for_a_key(std::span<const std::string>) {
    set_timer_interrupt([] {});
    console_keep_rows_above(3);
    console_write("?");
    if (read_key() == 0x0E08) std::raise(SIGSEGV);
    return 5;
}

// Once the program has ended.
std::string rest_of_output(int terminal) {
    std::string output;
    char bytes[256];
    // On Linux the read fails once the child's side is closed, so the end may come as -1 as well
    // as 0.
    for (ssize_t count; (count = read(terminal, bytes, sizeof bytes)) > 0;) output.append(bytes, count);
    return output;
}

bool echoes(int terminal) {
    termios mode;
    return tcgetattr(terminal, &mode) == 0 && (mode.c_lflag & ECHO) != 0;
}

TEST(Terminal, IsPutBackOnEveryWayOut) {
    setenv("SDL_AUDIODRIVER", "dummy", /*replace=*/1);
    const std::pair<char, int> kWaysOut[] = {
        {'\r', W_EXITCODE(5, 0)}, {'\003', W_EXITCODE(0, SIGINT)}, {'\177', W_EXITCODE(kFirstSignalCode + SIGSEGV, 0)}};
    for (const auto& [key, expected_status] : kWaysOut) {
        int terminal = -1;
        const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGINT, SIG_DFL);  // a shell's background job starts with it ignored
            // _exit leaves out the exit handlers and unflushed buffers that the child copied from
            // the test program.
            _exit(run_on_desktop(wait_for_a_key, 0, nullptr, KeysFrom::window_and_terminal));
        }
        for (char printed = 0; printed != '?';) ASSERT_EQ(read(terminal, &printed, 1), 1);
        // Echo must be off by now, or finding it on at the end would prove nothing.
        EXPECT_FALSE(echoes(terminal));

        ASSERT_EQ(write(terminal, &key, 1), 1);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_EQ(status, expected_status);
        EXPECT_TRUE(echoes(terminal)) << "after key " << int{key};
        // Resetting the scroll region with ESC [ r moves the cursor, so ESC 7 and ESC 8 save and
        // restore it around that.
        EXPECT_THAT(rest_of_output(terminal), testing::HasSubstr("\0337\033[r\0338")) << "after key " << int{key};
        close(terminal);
    }
}

}  // namespace
}  // namespace platform::terminal
