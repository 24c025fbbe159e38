// What the monkey knows of the tracker. Keys drawn evenly from the whole keyboard would seldom get two windows deep, so
// it goes to a place and there favours the keys that mean something.
#pragma once

#include <span>
#include <string_view>

namespace monkey {

// Keys are words: chords as the drivers name them, or a kind of key, such as "piano" or "move", for any one of that
// kind. "Alt+letter" works too, "Ctrl+A|B" is Ctrl with either, and "Down*9" presses up to nine times, or not at all.
struct Place {
    int weight;
    std::string_view way_in;  // from the pattern editor
    int longest_stay;         // in keys
    std::string_view keys;
};

std::span<const Place> places();

// The words that a kind of key stands for; empty for any other word.
std::string_view keys_of_kind(std::string_view word);

}  // namespace monkey
