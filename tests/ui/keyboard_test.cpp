/*
 * Checks the path from host key events to the keys that getkey returns, including layout handling,
 * swallowed keys, the global hook, the screen saver and a request to close the window. The fixture
 * keeps the interface in an endless getkey loop that stores what arrives, so a test presses keys
 * and then compares the list. Keys missing from the list were consumed on the way.
 */
#include "base/settings.hpp"
#include "platform/host.hpp"
#include "ui/dialog.hpp"
#include "ui/menu.hpp"
#include "ui/ui_run.hpp"

namespace ui {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Keyboard : public testing::Test {
protected:
    // Must stand before run, whose loop appends to it: members are built in this order and
    // destroyed in reverse.
    KeyList keys;
    UiRun run{[this] {
        for (;;) keys.push_back(getkey());
    }};
};

TEST_F(Keyboard, NamesMatchWhatTheKeysGive) {
    const std::pair<std::string, Key> cases[] = {
        {"Ctrl+I", kCtrlI},       {"Tab", kTab},         {"Shift+Tab", kShiftTab},
        {"Ctrl+M", kCtrlM},       {"NumEnter", kEnter},  {"Ctrl+Enter", kCtrlEnter},
        {"Alt+Z", kAltZ},         {"Alt+0", kAlt0},      {"Ctrl+LBracket", kCtrlLBracket},
        {"Shift+F10", kShiftF10}, {"Ctrl+F2", kCtrlF2},  {"Alt+F9", kAltF9},
        {"Ctrl+PgUp", kCtrlPgUp}, {"Ctrl+Up", kCtrlUp},  {"Alt+Left", kAltLeft},
        {"Shift+Equals", kPlus},  {"Shift+Num7", kNum7}, {"Ctrl+Backspace", kCtrlBackspace},
        {"Shift+Del", kDel},      {"NumStar", kNumStar}, {"Backslash", kBackslash},
    };
    for (const auto& [chord, key] : cases) {
        keys.clear();
        run("tap " + chord);
        EXPECT_THAT(keys, ElementsAre(key)) << chord;
    }
}

TEST_F(Keyboard, PunctuationCommandsFollowTheLayoutButLeaveThePianoAlone) {
    // A minus typed on the slash key becomes kMinus, but on the 6 key it keeps its own scan code,
    // because that key also plays notes.
    for (const Key typed : {make_key(Scan::slash, '-'), make_key(Scan::right_bracket, '+'),
                            make_key(Scan::iso_backslash, '\\'), make_key(Scan::digit6, '-')}) {
        const Scan place = scan_code_of(typed);
        platform::post_keys(std::vector<platform::HostKey>{{.key = place, .character = character_of(typed)},
                                                           {.key = place, .pressed = false}});
    }
    run("wait 200");
    EXPECT_THAT(keys, ElementsAre(kMinus, kPlus, kBackslash, make_key(Scan::digit6, '-')));
}

TEST_F(Keyboard, OverlappingKeysKeepTheirOwnScanCodes) {
    run("down Z X\n up Z X");
    EXPECT_THAT(keys, ElementsAre(make_key(Scan::z, 'z'), make_key(Scan::x, 'x')));
}

TEST_F(Keyboard, SwallowedKeysAreHeldButNeverQueued) {
    run("tap Ctrl+2 Ctrl+6 Ctrl+Alt+NumPlus Ctrl+Alt+Del Ctrl+Tab+Down");
    swallow_all_keys = true;
    run("down Q");
    // The key state is kept up even for keys that are not queued.
    EXPECT_TRUE(key_is_down(Scan::q));
    EXPECT_THAT(keys, IsEmpty());
}

TEST_F(Keyboard, GlobalHotkeysSeeTheKeysAsTheyWereBeforeTheEvent) {
    std::vector<bool> held;
    const base::ScopedValue hook(process_global_keys, [&] { held.push_back(key_is_down(Scan::q)); });
    run("tap Q");
    // The hook runs before the state changes, so the press still sees the key up and the release
    // still sees it down.
    EXPECT_THAT(held, ElementsAre(false, true));
}

TEST_F(Keyboard, TheSaverDimsAndEatsItsWakingKey) {
    const platform::Palette bright = platform::palette();
    base::config.ssaver_time = 2;
    run("wait 3500");
    EXPECT_EQ(platform::palette()[15], (platform::Rgb{8, 18, 23}));
    run("tap A\n wait 600");
    EXPECT_EQ(platform::palette(), bright);
    run("tap B");
    // A only woke the screen and was dropped; B, pressed after the palette had returned, is the
    // first key to arrive.
    EXPECT_THAT(keys, ElementsAre(make_key(Scan::b, 'b')));
}

TEST(ClosingTheWindow, LeavesEveryLoopEvenUnderTheSaverAndReachesTheQuestion) {
    base::config.ssaver_time = 2;
    UiRun run([] {
        const auto ask = [](ListMenu&, Key key) {
            if (key == kF1) InputDialog("NAME$", {}, "");
            if (key == kF1) show_message("NESTED$", "");
            // Emptying the buffer must not lose the close request, or the menu would stay open.
            keyboard_reset_buffer();
        };
        Menu({"item"}, {.len = 10, .ext_proc = ask});
        // The request goes on answering with Esc after the menu has closed, until
        // end_close_request; otherwise the question below would be answered by it as well.
        if (getkey() != kEsc) return;
        end_close_request();
        quit_program = ask_yes_no("REALLY?$", "");
        // With quit_program set, getkey gives Esc without a key press, so loops further out end
        // too.
        EXPECT_EQ(getkey(), kEsc);
    });
    run("tap F1 Enter\n wait 3000");
    run.close_window();
    run("wait 900");
    EXPECT_THAT(run.screen(), HasSubstr("REALLY?"));
    run("tap Y\n wait 50");
    EXPECT_TRUE(run.ended());
    EXPECT_TRUE(quit_program);
}

}  // namespace
}  // namespace ui
