/*
 * Runs a small key-reading loop against scripted and posted key events, then checks which codes it
 * read and which keys it took to be held at each one. The loop's interrupt handler updates `held`
 * on every press and release, and the loop stores a copy of that set beside each code in `taken`.
 * Both are globals, so the tests can inspect them once a script has run. The last tests use loops
 * of their own, to watch a release and a closed window.
 */
#include "platform/keyboard.hpp"

#include <gmock/gmock.h>

#include <set>
#include <vector>

#include "drive/run.hpp"
#include "platform/host.hpp"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// What an editor knows just after it has taken a key.
struct Taken {
    KeyCode code;
    std::set<Scan> held;

    // Compares the code and the held set together, so one `ElementsAre` checks both.
    bool operator==(const Taken&) const = default;
};

std::set<Scan> held;
std::vector<Taken> taken;

KeyRoute follow_keys(KeyEvent event) {
    // `held` changes before the route is chosen, so a swallowed F9 still counts as held. A
    // repeated press changes nothing in a set.
    if (event.pressed) held.insert(event.key);
    if (!event.pressed) held.erase(event.key);
    return event.key == Scan::f9 ? KeyRoute::swallowed : KeyRoute::to_queue;
}

// Like the editors, it shows the screen both before and after it takes a key, and only then looks at the held keys.
void key_loop() {
    set_keyboard_interrupt(follow_keys);
    for (;;) {
        idle();
        if (!key_waiting()) continue;
        // This extra turn between seeing a key and reading it gives later events a chance to slip
        // in, which must not disturb the key already waiting.
        idle();
        const KeyCode code = read_key();
        idle();
        // The copy is made after the last `idle`, so a release let through too early would show up
        // as a key missing from the set.
        taken.push_back({code, held});
    }
}

HostKey down(Scan key) { return {.key = key}; }
HostKey up(Scan key) { return {.key = key, .pressed = false}; }

class Keyboard : public testing::Test {
protected:
    // Only `taken` is emptied here. A key that one script leaves down is still in `held` for the
    // next.
    std::vector<KeyCode> codes_of(std::string_view script) {
        taken.clear();
        run(script);
        std::vector<KeyCode> codes;
        for (const Taken& key : taken) codes.push_back(key.code);
        return codes;
    }

    drive::Run run{key_loop};
};

TEST_F(Keyboard, GivesTheBiosCodes) {
    // The low byte is the character and the high byte usually the key: Tab is key 0x0F with
    // character 9, and with Shift the character is 0. Some chords have a high byte of their own,
    // such as Alt+1 with 0x78, where a plain 1 has 0x02.
    const std::pair<const char*, KeyCode> kCases[] = {
        {"Esc", 0x011B},
        {"Tab", 0x0F09},
        {"Shift+Tab", 0x0F00},
        {"Ctrl+I", 0x1709},
        {"Enter", 0x1C0D},
        {"NumEnter", 0x1C0D},
        {"Ctrl+M", 0x320D},
        {"Ctrl+Enter", 0x1C0A},
        {"Ctrl+H", 0x2308},
        {"Ctrl+Backspace", 0x0E7F},
        {"Ctrl+LBracket", 0x1A1B},
        {"Ctrl+RBracket", 0x1B1D},
        {"Ctrl+Backslash", 0x2B1C},
        {"Ctrl+2", 0x0300},
        {"Ctrl+6", 0x071E},
        {"Ctrl+Minus", 0x0C1F},
        {"Ctrl+Shift+C", 0x2E03},
        {"Alt+C", 0x2E00},
        {"Ctrl+Alt+C", 0x2E00},
        {"Alt+1", 0x7800},
        {"Alt+0", 0x8100},
        {"RShift+Equals", 0x0D2B},
        {"Grave", 0x2960},
        {"F10", 0x4400},
        {"Shift+F2", 0x5500},
        {"Ctrl+F8", 0x6500},
        {"Alt+F10", 0x7100},
        {"F12", 0x8600},
        {"Shift+Up", 0x4800},
        {"Ctrl+Left", 0x7300},
        {"Ctrl+PgUp", 0x8400},
        {"Alt+Home", 0x9700},
        {"Num7", 0x4700},
        {"Shift+Num7", 0x4737},
        {"NumPlus", 0x4E2B},
        {"Shift+NumSlash", 0x352F},
        {"Ctrl+Space", 0x3920},
    };
    for (const auto& [chord, code] : kCases)
        EXPECT_THAT(codes_of(std::string("tap ") + chord), ElementsAre(code)) << chord;
    // A modifier alone and chords without a BIOS code must leave the queue empty.
    EXPECT_THAT(codes_of("tap Shift Ctrl+1 Alt+Num4"), IsEmpty());
}

TEST_F(Keyboard, LocksChangeLettersAndTheKeypad) {
    // With NumLock on, Num7 types '7' (0x37) and Shift turns it back into a movement key, while
    // the separate Home key ignores the lock.
    EXPECT_THAT(codes_of("tap NumLock Num7 Shift+Num7 Home NumDot"), ElementsAre(0x4737, 0x4700, 0x4700, 0x532E));
    // CapsLock swaps the case of letters, so Shift+A gives 'a' (0x61), but the digit stays '1'.
    EXPECT_THAT(codes_of("tap CapsLock A Shift+A 1"), ElementsAre(0x1E41, 0x1E61, 0x0231));
    EXPECT_TRUE(shift_flags().num_lock && shift_flags().caps_lock && !shift_flags().scroll_lock);
}

TEST_F(Keyboard, KeysTypedWithinOnePollAreEachSeenHeldWithTheirModifiers) {
    constexpr Scan kShift = Scan::right_shift;
    // Ctrl goes down while the second Z is still held, yet that Z must be seen with neither Ctrl
    // nor Shift. Likewise C must be seen after Z has gone up.
    post_keys(std::vector{down(kShift), down(Scan::z), up(Scan::z), up(kShift), down(Scan::z), down(Scan::ctrl),
                          up(Scan::z), down(Scan::c), up(Scan::c), up(Scan::ctrl)});
    run("wait 1");  // typing is not paced by the retrace

    EXPECT_THAT(taken, ElementsAre(Taken{0x2C5A, {kShift, Scan::z}}, Taken{0x2C7A, {Scan::z}},
                                   Taken{0x2E03, {Scan::ctrl, Scan::c}}));
    run("wait 20");
    EXPECT_THAT(held, IsEmpty());
}

TEST_F(Keyboard, PressesThatArriveTogetherAreAChord) {
    // No release separates these presses, so the very first code already sees all three keys held.
    run("down Z C B");
    EXPECT_EQ(taken.at(0), (Taken{0x2C7A, {Scan::z, Scan::c, Scan::b}}));

    release_all_keys();
    run("wait 20");
    EXPECT_THAT(held, IsEmpty());
}

TEST_F(Keyboard, SwallowedKeyIsHeldButGivesNoCode) {
    EXPECT_THAT(codes_of("down F9\nwait 500"), IsEmpty());
    EXPECT_THAT(held, ElementsAre(Scan::f9));
}

TEST_F(Keyboard, HeldKeyRepeatsAsSet) {
    // The 1 is the press itself. Sixty repeats at thirty a second fill 2000 ms of the hold and
    // leave the rest for the initial delay. The wait after the release would expose repeats that
    // fail to stop.
    EXPECT_NEAR(codes_of("down Down\nwait 2200\nup Down\nwait 500").size(), 1 + 2 * 30, 1);
    set_typematic(31, 3);
    EXPECT_EQ(codes_of("down Down\nwait 2200\nup Down\nwait 500").size(), 1 + 3);
}

TEST(KeyTurns, LoopThatOnlyWatchesAKeySeesItsReleaseAndSleepsMeanwhile) {
    int passes = 0;
    drive::Run run{[&] {
        // Z is never read here. The handler has put it in `held` by the time it is waiting, so the
        // second loop ends only through the release.
        set_keyboard_interrupt(follow_keys);
        while (!key_waiting()) idle();
        for (; !held.empty(); ++passes) idle();
    }};
    run("down Z\nwait 900");
    // Ninety passes in 900 ms would be one every 10 ms; a loop whose `idle` returned at once would
    // make far more.
    EXPECT_LT(passes, 90);
    run("up Z");
    EXPECT_TRUE(run.ended());
}

TEST(KeyTurns, ClosingTheWindowIsEscUntilAcknowledged) {
    // Declared before `run`, so it outlives the program that writes to it by reference.
    std::vector<KeyCode> keys;
    drive::Run run{[&] {
        for (int dialog = 0; dialog < 3; ++dialog) {
            keys.push_back(read_key());
            // Emptying the queue does not drop the close request, so each of the three dialogs
            // reads Esc anew.
            clear_key_queue();
        }
        acknowledge_close_request();
        keys.push_back(read_key());
    }};
    run.close_window();
    // After the acknowledgement the fourth read must wait for a real key, which keeps the program
    // running until Y.
    EXPECT_FALSE(run.ended());
    run("tap Y");
    EXPECT_THAT(keys, ElementsAre(0x011B, 0x011B, 0x011B, 0x1579));
}

}  // namespace
}  // namespace platform
