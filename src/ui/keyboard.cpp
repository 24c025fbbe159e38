/*
 * Turns key events into the key codes that the program's loops read, and tells which keys are
 * held. Each event passes keyboard_isr(), which updates the held table, restarts the idle count
 * and decides whether the key may be queued. The reads test for a key through key_ready() and
 * fetch it through read_key(), so quitting, panning and national layouts are dealt with in one
 * place. keyboard_init() must come first, since the held table is filled by the handler.
 */
#include "ui/keyboard.hpp"

#include <algorithm>
#include <array>

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "base/trace.hpp"
#include "engine/clock.hpp"
#include "engine/hooks.hpp"
#include "engine/idle.hpp"
#include "engine/playback.hpp"
#include "platform/keyboard.hpp"
#include "platform/machine.hpp"
#include "ui/display.hpp"
#include "ui/palette.hpp"

namespace ui {
namespace {

constexpr int kMostKeysAhead = 2;
constexpr platform::Samples kTimeBetweenPauses = platform::samples_in(20);

std::array<bool, platform::kScanCodeCount> key_down_table{};

// The keys of the global hotkeys must not reach a key loop as well.
bool global_hotkey_held() {
    if (!ctrl_pressed()) return false;
    if (alt_pressed() && (key_is_down(Scan::num_minus) || key_is_down(Scan::num_plus) || key_is_down(Scan::del))) {
        return true;
    }
    // Relies on the scan codes of 1 to 8 being consecutive. Ctrl+9 and Ctrl+0 are left to the key
    // loops.
    for (int digit = static_cast<int>(Scan::digit1); digit <= static_cast<int>(Scan::digit8); ++digit) {
        if (key_down_table[digit]) return true;
    }
    return false;
}

platform::KeyRoute keyboard_isr(platform::KeyEvent event) {
    if (process_global_keys) process_global_keys();
    // Any event, a release included, puts off the screen saver, which poll_key() starts by this
    // count.
    engine::realtime_seconds = 0;
    key_down_table[static_cast<int>(event.key)] = event.pressed;
    // The table already holds this event, so the press that completes a hotkey is itself
    // swallowed.
    return swallow_all_keys || global_hotkey_held() ? platform::KeyRoute::swallowed : platform::KeyRoute::to_queue;
}

// Keys that come with Ctrl+Tab belong to the panning.
bool key_ready() {
    if (ctrl_tab_pressed()) keyboard_reset_buffer();
    // A set `quit_program` counts as a key even with an empty queue, because read_key() then gives
    // Esc without asking the platform.
    return quit_program || platform::key_waiting();
}

// The letters, the digits and the key beside 1 belong to the piano. Brackets and the backslash are taken from it all
// the same: a layout that has them there gives them with AltGr, which nobody holds for a note.
Key as_on_us_keyboard(Key key) {
    using enum Scan;
    constexpr std::array kPunctuationKeys{minus, equals,    left_bracket, right_bracket, semicolon,    quote,
                                          comma, backslash, period,       slash,         iso_backslash};
    const Key command = as_punctuation_command(key);
    if (command == kLBracket || command == kRBracket || command == kBackslash) return command;
    // A minus typed on the slash key, 0x352D, becomes kMinus, 0x0C2D. A plus typed on a digit key
    // keeps its code and stays with the piano.
    return std::count(kPunctuationKeys.begin(), kPunctuationKeys.end(), scan_code_of(key)) != 0 ? command : key;
}

Key read_key() {
    engine::track_markers_active = false;
    return quit_program ? kEsc : as_on_us_keyboard(platform::read_key());
}

}  // namespace

void keyboard_init() {
    base::trace("ZNKVKEYB:keyboard_init");
    key_down_table = {};
    platform::set_typematic(base::config.typematic_rate, base::config.typematic_delay);
    platform::set_keyboard_interrupt(keyboard_isr);
    engine::hooks.escape_held = [] { return key_is_down(Scan::esc); };
    engine::hooks.keyboard_reset_buffer = platform::clear_key_queue;
}

void keyboard_done() {
    base::trace("ZNKVKEYB:keyboard_done");
    platform::set_keyboard_interrupt(nullptr);
    keyboard_reset_buffer();
}

Key getkey() {
    engine::track_markers_active = false;
    for (;;) {
        if (const auto key = poll_key()) return *key;
    }
}

bool keypressed() {
    idle_step();
    return key_ready();
}

std::optional<Key> poll_key() {
    if (keypressed()) return read_key();
    if (engine::realtime_seconds >= base::config.ssaver_time) screen_saver();
    return std::nullopt;
}

std::optional<Key> take_waiting_key() {
    engine::idle_refresh();
    force_redraw();

    // The host hands over its keys only while the program sleeps, so the job pauses briefly now and then.
    static platform::Samples next_pause = 0;
    const bool pause = platform::machine_time() >= next_pause;
    // The next pause counts from now, so a long gap between calls brings one pause, not several in
    // a row.
    if (pause) next_pause = platform::machine_time() + kTimeBetweenPauses;
    platform::delay(pause ? 1 : 0);

    if (key_ready()) return read_key();
    return std::nullopt;
}

Key as_punctuation_command(Key key) {
    // The keypad keys share their characters with the main ones, so without this test kNumMinus,
    // 0x4A2D, would come back as kMinus.
    if (key == kNumMinus || key == kNumPlus || key == kNumStar) return key;
    for (const Key command : {kMinus, kPlus, kStar, kLBracket, kRBracket, kBackslash}) {
        if (character_of(command) == character_of(key)) return command;
    }
    return key;
}

void end_close_request() {
    platform::acknowledge_close_request();
    engine::realtime_seconds = 0;
}

bool every_read_gives_esc() { return quit_program || platform::close_requested(); }

void keyboard_reset_buffer() {
    base::trace("ZNKVKEYB:keyboard_reset_buffer");
    platform::clear_key_queue();
}

void keyboard_reset_buffer_alt() {
    base::trace("ZNKVKEYB:keyboard_reset_buffer_alt");
    // Two waiting keys stay; a third makes the whole queue go, not just the surplus.
    if (platform::waiting_key_count() > kMostKeysAhead) platform::clear_key_queue();
}

void wait_until_key_released() {
    base::trace("ZNKVKEYB:wait_until_key_released");
    // Clearing on each pass keeps repeats of the held keys from piling up. The held table, not the
    // queue, ends the loop.
    do {
        idle_step();
        keyboard_reset_buffer();
    } while (key_is_down(Scan::f11) || key_is_down(Scan::f12));
}

bool key_is_down(Scan scan) { return key_down_table[static_cast<int>(scan)]; }

bool left_shift_pressed() { return platform::shift_flags().left_shift; }
bool right_shift_pressed() { return platform::shift_flags().right_shift; }
bool shift_pressed() { return left_shift_pressed() || right_shift_pressed(); }
bool ctrl_pressed() { return key_is_down(Scan::ctrl); }
bool alt_pressed() { return key_is_down(Scan::alt); }
bool modifier_pressed() { return shift_pressed() || ctrl_pressed() || alt_pressed(); }
bool ctrl_tab_pressed() { return ctrl_pressed() && key_is_down(Scan::tab); }

bool needlessly_shifted(Key key) {
    const char typed = base::to_upper(character_of(key));
    // Keypad digits have scan codes above the top row: with Shift, kNum7 (scan code 0x47) counts,
    // while a 1 typed on the top row does not.
    const bool keypad_digit = typed >= '0' && typed <= '9' && scan_code_of(key) > Scan::digit0;
    return shift_pressed() && (keypad_digit || (typed >= 'A' && typed <= 'Z'));
}

bool num_lock_active() { return platform::shift_flags().num_lock; }

}  // namespace ui
