// The script commands, and through them the display, the console and the mouse.
#include <gmock/gmock.h>

#include <sstream>

#include "base/bytes.hpp"
#include "drive/run.hpp"
#include "drive/temp_directory.hpp"
#include "drive/wav.hpp"
#include "platform/chip/chip.hpp"
#include "platform/console.hpp"
#include "platform/keyboard.hpp"
#include "platform/mouse.hpp"
#include "platform/tone.hpp"

namespace platform {
namespace {

using testing::HasSubstr;

// Every key strikes the tone and shows on the screen.
void typewriter() {
    // Sixteen cells, shown as two rows of eight. Unused ones hold 0xFA, which reads back as '·'.
    std::vector<TextCell> cells(16, {'\xFA', 7});
    for (int i = 0;; ++i) {
        describe_text(cells, 8);
        cells[i % 16].character = read_key() & 0xFF;
        tone::set_up();
        // Releasing first lets a key strike the tone again while the previous one still sounds.
        tone::key_off();
        tone::key_on();
    }
}

// Reads the register log as words: "w" with a hexadecimal register and value, "s" with a decimal
// count of samples to render. Writes between two "s" entries thus take effect at the right sample.
std::vector<chip::Frame> play_on_a_fresh_chip(const std::string& script) {
    chip::Chip chip;
    std::vector<chip::Frame> sound;
    std::istringstream words(script);
    for (std::string command; words >> command;) {
        if (int reg, value; command == "w" && words >> std::hex >> reg >> value) chip.write(reg, value);
        // The number base stays set on the stream, so it must be put back to decimal after a "w".
        if (int count; command == "s" && words >> std::dec >> count) {
            sound.resize(sound.size() + count);
            chip.render(std::span(sound).last(count));
        }
    }
    return sound;
}

int typewriter_program(std::span<const std::string>) { return typewriter(), 0; }

TEST(Script, TypesAndReadsTheScreen) {
    drive::TempDirectory directory;
    drive::Run run{typewriter};
    // The '#' inside "C#4" is typed, while the one before "another" starts a comment. Seven typed
    // characters and '!' fill the first row, and the grave accent opens the second.
    run("# a comment\n\n  type C#4 & z\ntap Shift+1 Grave  # another\nscreen out.txt");
    EXPECT_EQ(base::as_text(directory.read("out.txt")), "C#4 & z!\n`·······\n");

    for (const char* bad : {"jump 3", "tap Hyper", "tap Ctrl+", "tap", "wait soon", "wait -1", "screen"}) {
        EXPECT_THROW(run(bad), std::invalid_argument) << bad;
    }
}

// The fresh chip knows nothing of the machine, so the sound depends on nothing but the script.
TEST(Script, RecordedRegistersPlayTheRecordedSound) {
    drive::TempDirectory directory;
    drive::Run run{typewriter_program};
    const Samples start = machine_time();
    run("record a.wav\nregisters a.regs\ntap A B\nwait 300\ntap C");
    // The recordings must be finished before their files are read back.
    run.finish_recordings();

    const auto replayed = play_on_a_fresh_chip(std::string(base::as_text(directory.read("a.regs"))));
    EXPECT_EQ(replayed.size(), machine_time() - start);
    // Keeps two silent recordings from passing as a match.
    EXPECT_GT(drive::peak(replayed), 2000);
    const base::Bytes wav = directory.read("a.wav");
    // Only the end is compared, as a WAV file has a header before its samples.
    EXPECT_TRUE(base::as_text(wav).ends_with(base::as_text(drive::wav_samples(replayed))));
}

TEST(Script, PictureIsThePannedView) {
    drive::TempDirectory directory;
    drive::Run run{[] {
        open_display({.picture = {4, 3}, .view = {2, 1}});
        for (int i = 0; i < 12; ++i) pixels()[i] = 'a' + i;
        // The row 99 is held to the last one that fits, row 2, which contains "ijkl"; from column
        // 1 the view shows "jk". The zero byte before it is the PNG row's filter type, hence the
        // explicit length of 3.
        pan_display({1, 99});
        read_key();
    }};
    run("picture a.png");
    EXPECT_THAT(std::string(base::as_text(directory.read("a.png"))), HasSubstr(std::string("\0jk", 3)));
}

TEST(Console, ShowsGlyphsAndOnlyATerminalIsSteered) {
    const auto print = [] {
        console_write_line("Playing \x10\xC4", 15);
        console_write("status\r", 9);
        // The '\r' has put the cursor at the line's start, so on a terminal "Played" overwrites
        // "Playing" one line up and the rest is cleared.
        console_move_up(1);
        console_write("Played", 8);
        console_clear_to_line_end();
    };
    {
        drive::Run run{print};
        EXPECT_EQ(run.console(), "Played\nstatus");
        EXPECT_EQ(run.cell(1, 2), (TextCell{'s', 9}));
    }
    drive::Run run{print, {.terminal = false}};
    // Without a terminal nothing moves up: the first line survives, "Played" takes the place of
    // the status, and the colours are left out.
    EXPECT_EQ(run.console(), "Playing ►─\nPlayed");
    EXPECT_EQ(run.cell(1, 1).attribute, 7);
}

TEST(Mouse, FollowsItsSensitivityWithinTheRange) {
    drive::Run run{read_key};
    reset_mouse({100, 30}, {.horizontal = 25, .vertical = 100});
    // Ten single steps at 25 make 5, so the halves must add up between moves instead of being
    // dropped. Vertically the pointer stops at the limit of 30.
    for (int i = 0; i < 10; ++i) run.move_mouse({1, 2});
    EXPECT_EQ(mouse_position(), (Point{5, 30}));
}

}  // namespace
}  // namespace platform
