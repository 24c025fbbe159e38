/*
 * Runs the program through a scripted tracker and checks how it starts, refuses to start, ends,
 * and dims its screen. A test hands over command-line options, configuration text and equipment,
 * then plays keys and waits. What came of it is read from the console, the text screen, the chip's
 * registers and the engine's global variables.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "base/trace.hpp"
#include "drive/tracker.hpp"
#include "engine/chip_registers.hpp"
#include "engine/idle.hpp"
#include "engine/playback.hpp"

namespace {

using drive::Equipment;
using drive::Tracker;
using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

TEST(StartUp, ShowsTheMainScreenOfANewSong) {
    const Tracker tracker;
    EXPECT_THAT(tracker.console(),
                AllOf(HasSubstr("ZENDREL"), HasSubstr("Reading configuration file ... not found!"),
                      HasSubstr("Autodetecting OPL3 interface at 388h ... ok"), Not(HasSubstr("---"))));
    EXPECT_EQ(tracker.text(40, 1, 11), "- ZENDREL -");
    EXPECT_EQ(tracker.text(3, 6, 10), "[NONAME  ]");
    EXPECT_EQ(tracker.text(14, 6, 7), "STOPPED");
    EXPECT_EQ(tracker.text(17, 5, 5), "06/50");
    EXPECT_EQ(tracker.text(87, 2, 1), "\xBB");
}

TEST(StartUp, AppliesTheSettingsToTheSongAndTheScreen) {
    const Tracker tracker{{"/CFG:OCTAVE=6", "/cfg:screen_mode=2", "/DEBUG"},
                          "octave=2\ninit_tempo=1a ; x\nopl_latency=1"};
    EXPECT_THAT(tracker.console(),
                AllOf(HasSubstr("-------- DEBUG --------"), HasSubstr("--- executing program core")));
    // Columns 20 and 21 hold the two digits after the slash, where a new song shows the 50 of
    // 06/50.
    EXPECT_EQ(tracker.text(20, 5, 2), "20");
    EXPECT_EQ(tracker.text(178, 2, 1), "\xBB");
    // The octave is set twice, to 2 in the file and to 6 on the command line. The two cells lie
    // four columns apart, and 0x1B is 0x13 with the bright bit set.
    EXPECT_EQ(tracker.cell(36, 50).attribute, 0x1B);
    EXPECT_EQ(tracker.cell(32, 50).attribute, 0x13);
    EXPECT_EQ(engine::opl3out, engine::opl_write_slow);
}

TEST(StartUp, ConnectsTheFileSelectorToTheManual) {
    Tracker tracker;
    tracker("tap F3 F1");
    EXPECT_TRUE(tracker.shows("FiLE SELECTOR"));
    tracker("tap Esc");
    EXPECT_TRUE(tracker.shows("FiLES FOUND"));
}

struct Failure {
    const char* name;
    Equipment equipment;
    int exit_code;
    const char* last_lines;
};

class FailedCheck : public testing::TestWithParam<Failure> {};

TEST_P(FailedCheck, EndsTheProgramWithItsMessage) {
    const Tracker tracker{{}, {}, GetParam().equipment};
    EXPECT_EQ(tracker.exit_code(), GetParam().exit_code);
    EXPECT_THAT(tracker.console(), testing::EndsWith(GetParam().last_lines));
}

// The memory pairs give conventional memory first, then extended. With 119 the first check fails
// although extended memory is plentiful; 120 gets past it, so that 16383 can fail the second.
const Failure kFailures[] = {
    {"conventional", {.memory = {119, 65535}}, 1, "ERROR(1) - Insufficient conventional memory!\n"},
    {"extended", {.memory = {120, 16383}}, 1, "ERROR(1) - Insufficient extended memory!\n"},
    {"display", {.display = false}, 2, "ERROR(2) - Insufficient video equipment!\n"},
    {"chip",
     {.chip = false},
     3,
     "not found!\nAutodetecting OPL3 interface at 260h ... not responding!\n\n"
     "Force base address in configuration file (section TROUBLESHOOTiNG)\n"
     "or directly from command-line using \"/cfg:adlib_port=XXXX\" option;\n"
     "XXXX range is 1-FFFFh\n"},
};

// GoogleTest finds this by the type's namespace and prints the case's name in place of the raw
// bytes of the struct.
void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.name; }

INSTANTIATE_TEST_SUITE_P(StartUp, FailedCheck, testing::ValuesIn(kFailures));

TEST(StartUp, RunsWithoutChipAndMouseWhenThePortIsForced) {
    // With the port forced there is no search, so the missing chip that ends the program with code
    // 3 above does not stop it here.
    const Tracker tracker{{"/cfg:adlib_port=1"}, {}, {.chip = false, .mouse = false}};
    EXPECT_THAT(tracker.console(),
                AllOf(HasSubstr("OPL3 interface base address forced to 01h"),
                      HasSubstr("WARNING: Mouse driver not installed!"), Not(HasSubstr("Autodetecting"))));
    EXPECT_THAT(tracker.errors(), HasSubstr("audio"));
    EXPECT_TRUE(tracker.shows("STOPPED"));
}

class ShutDown : public testing::TestWithParam<int> {};

TEST_P(ShutDown, StopsThePlayingSongAndReleasesTheChip) {
    Tracker tracker{{"/cfg:comp_text_mode=2", "/cfg:screen_mode=" + std::to_string(GetParam())}};
    drive::compose_tune();
    engine::start_playing();
    tracker("wait 300");
    // The song must be heard first, or the quiet asked for after the exit would prove nothing.
    ASSERT_GT(drive::peak(tracker.sound()), 1000);

    tracker("tap F10 Q");
    ASSERT_TRUE(tracker.wait_for_exit(700));
    EXPECT_EQ(tracker.exit_code(), 0);
    EXPECT_EQ(engine::play_status, engine::isStopped);
    EXPECT_EQ(tracker.chip_register(0x105), 0);
    EXPECT_LT(drive::peak(std::span(tracker.sound()).last(200)), 200);
    EXPECT_THAT(tracker.console(), Not(HasSubstr("ABNORMAL")));
}

INSTANTIATE_TEST_SUITE_P(TextAndGraphics, ShutDown, testing::Values(0, 3));

TEST(ClosingTheWindow, LeadsToTheQuitQuestionFromAnywhere) {
    Tracker tracker;
    drive::compose_tune();
    // One tracker runs all the scripts, so each starts where the one before it left the program.
    // Those with "down" leave keys held while the window is closed.
    for (const std::string script : {
             "tap F1",
             "tap F2 Tab F1",
             "tap F3",
             "tap F4",
             "tap Alt+C",
             "tap Alt+L",
             "tap Ctrl+O",
             "tap Ctrl+P Enter",
             "tap Ctrl+I Enter",
             "tap Ctrl+I Tab Ctrl+Q Space",
             "tap Ctrl+E\n down Z",
             "tap Ctrl+G",
             "tap Ctrl+M Tab",
             "tap Ctrl+F",
             "tap Ctrl+B",
             "tap Ctrl+D",
             "tap Ctrl+T",
             "tap Ctrl+R",
             "tap Ctrl+X",
             "tap Ctrl+H",
             "tap Shift+Down",
             "tap Enter 1",
             "tap F5",
             "tap Shift+F6",
             "tap Ctrl+Space Z",
             "down Z",
             "down Ctrl Alt",
             "down Ctrl Tab",
             "down F11",
         }) {
        SCOPED_TRACE(script);
        tracker(script + "\n wait 300");
        tracker.close_window();
        // The focus goes with the click, which releases the keys.
        tracker("up Z Ctrl Alt Tab F11\n wait 1000");
        ASSERT_TRUE(tracker.shows("OOOPS"));
        // Answers the question without quitting and must leave the program ready for the next
        // script.
        tracker("tap O F7");
    }
    EXPECT_FALSE(tracker.ended());
}

TEST(CrashReport, NamesTheLastTwoStepsAndReleasesTheNotes) {
    Tracker tracker;
    drive::compose_tune();
    engine::start_playing();
    tracker("wait 100");
    // The exception is thrown from inside a refresh, right after a trace of its own, so that trace
    // must be the later of the two steps in the report.
    engine::window_refresh_hook = [] {
        base::trace("TEST:doomed");
        throw std::runtime_error("provoked");
    };
    tracker("wait 100");

    EXPECT_EQ(tracker.exit_code(), platform::kUncaughtExceptionCode);
    EXPECT_THAT(tracker.console(),
                ContainsRegex("█ ABNORMAL PROGRAM TERMiNATiON █\n.*\n\nPROGRAM VERSION: .* from .*\n"
                              "ERROR_ID #70 at 00000000\nSTEP #1 -> [A-Z]+:.+\nSTEP #2 -> TEST:doomed\n"));
    for (const int bank : {0x000, 0x100}) {
        // Bit 0x20 of registers B0h to B8h in each bank is a channel's key-on bit, so all 18
        // channels are checked; the last is 0x1B8.
        for (int channel = 0; channel < 9; ++channel) EXPECT_EQ(tracker.chip_register(bank + 0xB0 + channel) & 0x20, 0);
    }
    EXPECT_TRUE(platform::pixels().empty());
}

TEST(ScreenSaver, DimsAfterItsTimeAndEatsTheKeyThatWakesIt) {
    Tracker tracker{{"/cfg:ssaver_time=1"}};
    const platform::Palette bright = platform::palette();
    // The time is one minute: still bright after 58 seconds, dimmed by 62.
    tracker("wait 58000");
    EXPECT_EQ(platform::palette(), bright);
    tracker("wait 4000");
    EXPECT_NE(platform::palette(), bright);
    tracker("tap Z\n wait 1000");
    EXPECT_EQ(platform::palette(), bright);
    // Z would have entered a note, so an untouched song shows that the key only woke the screen.
    EXPECT_TRUE(engine::song_untouched);
}

}  // namespace
