#include "player/play_loop.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "base/scope.hpp"
#include "engine/clock.hpp"
#include "engine/playback.hpp"
#include "engine/sequencer.hpp"
#include "engine/volume.hpp"
#include "platform/keyboard.hpp"
#include "platform/machine.hpp"
#include "player/crash_report.hpp"
#include "player/picture_screen.hpp"
#include "player/status.hpp"
#include "player/text_screen.hpp"
#include "ui/keys.hpp"

namespace player {
namespace {

using engine::fast_forward;
using engine::kFullVolume;
using engine::overall_volume;
using engine::set_overall_volume;

constexpr int kDuckedVolume = 32;

// A step of the volume lasts one hundredth of a second for every so much that is left of it.
constexpr int kDuckPace = 10;
constexpr int kFadePace = 20;

// What follows the status.
constexpr std::string_view kPlayingMark = "  ";
constexpr std::string_view kForwardMark = "\x10\x10";
constexpr std::string_view kFadingMark = "\x11\x10";

// Kept by the keyboard interrupt, so that a release is not missed while the volume is on its way.
bool space_is_down = false;

// What the loop saw when it last looked: the order entry that played, and the wraps that the engine had counted.
int noted_order = 0;
int noted_wraps = 0;

platform::KeyRoute watch_space(platform::KeyEvent event) {
    if (event.key != platform::Scan::space) return platform::KeyRoute::to_queue;
    space_is_down = event.pressed;
    return platform::KeyRoute::swallowed;
}

bool take(bool& refresh_flag) { return std::exchange(refresh_flag, false); }

void refresh_screens(std::string_view mark) {
    print_status(mark);
    draw_panels(mark);
    if (take(fast_forward ? engine::refresh_flag_20hz : engine::refresh_flag_50hz)) decay_bars_refresh();
}

// One step of a fade. The screens keep moving meanwhile.
void dwell_at(int volume, int pace, std::string_view mark) {
    constexpr int kPollMilliseconds = 2;
    set_overall_volume(volume);
    for (int hundredths = 0; hundredths < volume / pace; ++hundredths) {
        while (!take(engine::refresh_flag_100hz)) platform::delay(kPollMilliseconds);
        refresh_screens(mark);
    }
}

// What is typed on the way down is dropped, so that an impatient second Enter does not skip the next song too.
void lower_volume_to(int lowest, int pace, std::string_view mark) {
    for (int volume = overall_volume; volume >= lowest; --volume) {
        dwell_at(volume, pace, mark);
        platform::clear_key_queue();
    }
}

void fade_out() {
    screen_step = "Q9SCRIO:fade_out";
    lower_volume_to(0, kFadePace, kFadingMark);
}

// The song is ducked before it runs fast, and is at its own pace again before it comes back up.
void follow_space() {
    if (space_is_down && overall_volume > kDuckedVolume) lower_volume_to(kDuckedVolume, kDuckPace, kForwardMark);
    fast_forward = space_is_down;

    // On a terminal it is often the next key that releases Space, and that key must not be lost.
    while (!space_is_down && overall_volume < kFullVolume && !platform::key_waiting()) {
        dwell_at(overall_volume + 1, kDuckPace, kPlayingMark);
    }
}

void start_song() {
    set_overall_volume(kFullVolume);
    engine::start_playing();
    noted_order = engine::playing_order;
    noted_wraps = engine::song_wraps.count;
}

void stop_song() {
    fade_out();
    engine::stop_playing();
    fast_forward = space_is_down = false;
}

// Whether playback has gone back from the last order entry: to an earlier one, or round to the song's start. The start
// may be that entry itself, and then the order entry never changes.
bool song_has_wrapped() {
    const int last_order = play_length.song_orders - 1;
    const int previous = std::exchange(noted_order, engine::playing_order);
    const bool went_back = noted_order < previous && previous == last_order;
    const bool came_round = std::exchange(noted_wraps, engine::song_wraps.count) != engine::song_wraps.count &&
                            engine::song_wraps.from_order == last_order;
    return went_back || came_round;
}

std::optional<platform::KeyCode> take_key() {
    if (!platform::key_waiting()) return std::nullopt;
    const platform::KeyCode key = platform::read_key();
    platform::clear_key_queue();
    return key;
}

// Waking up costs about as much as the sound does, and a line of text need not keep pace with the display. But the
// jukebox must look at every line, since the last order entry may have only one.
void rest(Repeat repeat) {
    constexpr int kTextRefreshMilliseconds = 60;
    if (picture_mode || fast_forward) return platform::idle();
    const int half_line_milliseconds = 500 * engine::speed / std::max(engine::tempo, 1);
    platform::doze(repeat == Repeat::never ? std::clamp(half_line_milliseconds, 1, kTextRefreshMilliseconds)
                                           : kTextRefreshMilliseconds);
}

Then play_until_left(Repeat repeat) {
    for (;; rest(repeat)) {
        follow_space();
        refresh_screens(fast_forward ? kForwardMark : kPlayingMark);
        const std::optional<platform::KeyCode> key = take_key();
        if (key == ui::kEsc) return Then::leave_playlist;
        if (key == ui::kEnter || (repeat == Repeat::never && song_has_wrapped())) return Then::next_file;
        if (key == ui::kBackspace) {
            stop_song();
            start_song();
        }
    }
}

}  // namespace

Then play_song(Repeat repeat) {
    platform::set_keyboard_interrupt(watch_space);
    const base::ScopeExit unhook([] { platform::set_keyboard_interrupt(nullptr); });
    start_song();
    const Then then = play_until_left(repeat);
    stop_song();
    return then;
}

}  // namespace player
