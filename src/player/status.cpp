/*
 * Turns the engine's playback position and clock into texts of steady width for both screens. The
 * percentage and the bar come from the same progress calculation, which measures the position
 * against play_length. The caller has to store the result of measure_play_length there for each
 * song, or the texts describe the one before.
 */
#include "player/status.hpp"

#include <algorithm>

#include "base/rounding.hpp"
#include "base/strings.hpp"
#include "engine/clock.hpp"
#include "engine/sequencer.hpp"
#include "engine/song_queries.hpp"

namespace player {
namespace {

using namespace engine;

constexpr int kQuarters = 4;
constexpr char kFullCell = kQuarters;  // in the small font

std::string three_digits(int value) { return base::PadStrLeft(base::Num2Str(value), 3, '0'); }

// How much of the song has been played, where `whole` is all of it. A position jump can lead outside the play length.
int progress(int whole) {
    // Also keeps the division below from dividing by zero.
    if (play_length.play_orders == 0) return 0;
    const double orders = (playing_line + 1.0) / songdata.patt_len + playing_order - play_length.first_order;
    return std::clamp(base::round_half_even(orders * whole / play_length.play_orders), 0, whole);
}

// Ten quarters give two full cells and one character 2, a half-filled cell.
std::string progress_bar_cells(int quarters) {
    std::string cells = base::repeat(kFullCell, quarters / kQuarters);
    if (quarters % kQuarters != 0) cells += static_cast<char>(quarters % kQuarters);
    return cells;
}

}  // namespace

PlayLength measure_play_length() {
    const int song_orders = count_order();
    const std::optional<int> first_order = calc_following_order(0);
    // Leaves play_orders at 0, the sign that nothing can be played.
    if (!first_order) return {.song_orders = song_orders};
    return {song_orders, *first_order, std::max(song_orders - *first_order, 0)};
}

std::string minutes_and_seconds(int seconds) {
    return base::byte2dec(seconds / 60) + ':' + base::byte2dec(seconds % 60);
}

std::string play_time_str() { return minutes_and_seconds(song_seconds) + '.' + base::Num2Str(song_centiseconds / 10); }

std::string status_str_short() {
    // Orders count from 0, so ten of them show as 009. An empty song shows 000 and not a negative
    // number.
    const int last_order = std::max(play_length.song_orders - 1, 0);
    return "Order " + three_digits(playing_order) + '/' + three_digits(last_order) + ", pattern " +
           three_digits(playing_pattern) + ", row " + three_digits(playing_line) + ' ';
}

std::string status_str() {
    return status_str_short() + '[' + three_digits(progress(100)) + "%] [" + play_time_str() + "] ";
}

std::string progress_bar() {
    // The bar has 38 * 4 = 152 steps. Character 0 is the empty cell, and padding with it keeps the
    // width at 38, so a shorter bar wipes a longer one.
    return base::PadStrRight(progress_bar_cells(progress(kProgressCells * kQuarters)), kProgressCells, '\0');
}

}  // namespace player
