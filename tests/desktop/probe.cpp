// The smallest program that uses every device, for window_test.sh. Each key strikes a tone from the timer interrupt
// and is printed with what was held when it was taken; Esc ends it.
#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/console.hpp"
#include "platform/display.hpp"
#include "platform/keyboard.hpp"
#include "platform/machine.hpp"
#include "platform/sdl/desktop.hpp"
#include "platform/tone.hpp"

namespace {

using namespace platform;

constexpr Size kPicture{320, 200};
constexpr KeyCode kEsc = 0x011B;

std::array<bool, kScanCodeCount> held;
bool strike = false;

KeyRoute follow_keys(KeyEvent event) {
    held[static_cast<int>(event.key)] = event.pressed;
    return KeyRoute::to_queue;
}

void play() {
    if (!strike) return;
    strike = false;
    tone::key_off();
    tone::key_on();
}

void paint_the_top_half() {
    std::fill_n(pixels().begin(), kPicture.width * kPicture.height / 2, 1);
    mark_rows_changed(0, kPicture.height / 2);
}

int probe(std::span<const std::string>) {
    if (!display_present()) return 2;
    set_palette({{{.blue = kFullIntensity}, {.green = kFullIntensity}}});
    open_display({.picture = kPicture, .view = kPicture, .title = "probe"});
    tone::set_up();
    set_typematic(/*rate=*/0, /*delay=*/3);
    set_keyboard_interrupt(follow_keys);
    set_timer_divisor(kTimerClock / 1000);
    set_timer_interrupt(play);
    WaitRetrace(5);
    console_write_line("ready");

    for (KeyCode key; (key = read_key()) != kEsc;) {
        char line[32];
        std::snprintf(line, sizeof line, "%04X%s%s", key, held[key >> 8] ? " held" : "",
                      shift_flags().left_shift ? " shift" : "");
        console_write_line(line);
        strike = true;
        paint_the_top_half();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return run_on_desktop(probe, argc, argv); }
