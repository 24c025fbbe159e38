// The playing song's position and time, as the texts that both screens show.
#pragma once

#include <string>

namespace player {

struct PlayLength {
    int song_orders = 0;  // the order entries in use
    int first_order = 0;  // the first of them that plays
    int play_orders = 0;  // those from there on; 0 when none plays
};

// Of the current song. It is taken once, when the song has been loaded.
PlayLength measure_play_length();
inline PlayLength play_length;

// "mm:ss"
std::string minutes_and_seconds(int seconds);
// "mm:ss.t"
std::string play_time_str();

// "Order 002/009, pattern 003, row 031 "
std::string status_str_short();
// The same, and "[025%] [01:05.3] ".
std::string status_str();

inline constexpr int kProgressCells = 38;

// In the small font, whose characters 00h to 04h are a cell filled by that many quarters.
std::string progress_bar();

}  // namespace player
