// The monkey itself: where it goes, and how it presses the keys there.
#pragma once

#include <string>
#include <string_view>

#include "monkey/dice.hpp"
#include "monkey/hands.hpp"

namespace monkey {

class Monkey {
public:
    Monkey(Hands& hands, Dice& dice) : hands_(hands), dice_(dice) {}

    // Goes to one of the places, plays there, and mostly comes back.
    void make_a_visit();

    // By Esc or by closing the window, which must both lead from anywhere to the quit question. It is declined.
    void go_home();

private:
    std::string chord_for(std::string_view word);
    void press(std::string_view word);
    void play(std::string_view keys);
    void press_oddly(std::string_view keys);
    bool decline_to_quit();

    Hands& hands_;
    Dice& dice_;
};

}  // namespace monkey
