// Runs a program, or any part of one, on the headless machine and works its keyboard from a script. Between two steps
// the program stands still inside a wait, so a test may read and change its state.
//
//     drive::Run run{shell::run, {"/cfg:octave=2"}};
//     run("tap F5\n wait 500");
//     EXPECT_THAT(run.row(6), HasSubstr("PLAYiNG"));
//
// A script has one command a line, and `#` starts a comment (except in what `type` spells):
//
//     tap Ctrl+Shift+F2 Esc    for each chord: press, let the program act, release, let it act (about 45 ms)
//     down Z X, up Z X         press or release, together
//     type some text           taps that spell the rest of the line on a US layout
//     wait 500                 let that many milliseconds of the machine's time pass
//     screen FILE              the text of the whole layout as UTF-8; `-` is standard output
//     picture FILE.png         the display's pixels
//     record FILE.wav          the sound, from here to the end
//     registers FILE.regs      the chip writes, from here to the end
//
// Keys: A-Z 0-9 F1-F12 Esc Enter Tab Space Backspace Ins Del Home End PgUp PgDn Up Down Left Right Shift RShift Ctrl
// Alt CapsLock NumLock ScrollLock Grave Minus Equals LBracket RBracket Backslash Semicolon Quote Comma Period Slash
// Num0-Num9 NumPlus NumMinus NumStar NumSlash NumDot NumEnter. The three locks start off.
//
// A test that needs no keys needs no Run either: it is on the headless machine already, platform::delay() lets time
// pass, and drive::Recorder (recorder.hpp) hears what happens.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drive/recorder.hpp"
#include "platform/display.hpp"
#include "platform/headless/equipment.hpp"
#include "platform/program.hpp"

namespace drive {

using platform::headless::Equipment;

class Run {
public:
    // Both return when the program first waits for a key, or has ended. One Run exists at a time.
    Run(platform::Program program, std::vector<std::string> arguments = {}, const Equipment& equipment = {});
    explicit Run(std::function<void()> callable, const Equipment& equipment = {});

    // A program that has not ended is unwound from the wait that it stands in.
    ~Run();

    // Throws std::invalid_argument for an unknown command or key. Once the program has ended, keys and waits do
    // nothing.
    void operator()(std::string_view script);

    // Writes the files of `record` and `registers`.
    void finish_recordings();

    void close_window();
    void move_mouse(platform::Point distance);

    // Lets time pass until the program has ended, or the limit is reached; says whether it ended.
    bool wait_for_exit(int most_milliseconds = 60'000);

    // Nothing while the program runs; 0 for a callable that has returned.
    std::optional<int> exit_code() const;
    bool ended() const { return exit_code().has_value(); }

    // The text last shown on the display, or without a display the console's. Columns and rows count from 1.
    std::string screen() const;                        // UTF-8, a line a row
    std::string row(int y) const;                      // UTF-8
    std::string text(int x, int y, int length) const;  // code page 437, as in the program's strings
    platform::TextCell cell(int x, int y) const;

    // Standard output as a person would see it, in UTF-8: no colours, and overwritten lines gone.
    std::string console() const;
    // As the program wrote it, escape sequences and all.
    const std::string& console_bytes() const;
    std::string errors() const;

    // Since the start, or since forget_sound().
    const std::vector<Frame>& sound() const;
    const std::vector<ChipWrite>& writes() const;
    void forget_sound();

    // The value last written to a register.
    int chip_register(int reg) const;

private:
    class Stage;
    std::unique_ptr<Stage> stage_;
};

}  // namespace drive
