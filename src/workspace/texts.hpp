// Short texts that read the same in every window that shows them.
#pragma once

#include <string>
#include <string_view>

namespace workspace {

// Minutes, seconds and tenths: "01:23.4".
std::string song_time_text();

// What follows the number of the current tempo: the sign for hertz, after the fraction that `18hz_fix` adds.
std::string tempo_unit();

// "BD", "SD", "TT", "TC" or "HH"; empty for a voice that is no drum.
std::string drum_initials(int voice);

// "MELODiC", "PERC:BD" and so on; empty for a value that is no voice.
std::string voice_name(int voice);

// A row of dots with a knob on it. A value that is no panning gets no knob.
inline constexpr int kPanningSliderWidth = 7;
std::string panning_slider(int panning);

// For a window's bottom line: a key, an arrow and what the key does, with a blank at each end.
std::string key_hint(std::string_view key, std::string_view action);

// A text from a file, with "_" for each character that is one of our own symbols.
std::string showable(std::string_view text);

}  // namespace workspace
