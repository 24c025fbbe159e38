/*
 * Drives the program by random keys drawn with the dice and sent through the hands. A visit picks
 * a weighted place, presses its way in, plays there for a random number of keys and mostly goes
 * home again. Words from the place tables pass through press(), which resolves kinds and repeat
 * counts, and chord_for(), which turns what is left into one concrete chord. The quit question can
 * come up during play, so declining it is part of ordinary play as well as the sign that the way
 * home worked.
 */
#include "monkey/monkey.hpp"

#include <algorithm>
#include <vector>

#include "monkey/places.hpp"

namespace monkey {
namespace {

constexpr std::string_view kQuitQuestion = "SAiD THE MODULATOR";
// go_home() looks for the question before every press, so it allows 20 presses and fails if the
// 21st look finds nothing.
constexpr int kDeepestNesting = 20;

using Words = std::vector<std::string_view>;

// The words are views into `text`, which must outlive them. Empty text gives no words, and neither
// does a separator at the very end, but two separators in a row give an empty word.
Words split(std::string_view text, char separator) {
    Words words;
    for (std::size_t start = 0; start < text.size();) {
        // Without the min(), the last word would leave `end` at npos, `end + 1` would wrap to 0
        // and the loop would start over for ever.
        const std::size_t end = std::min(text.find(separator, start), text.size());
        words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// A word listed twice is two entries for the dice, which is how the tables favour some keys.
std::string_view one_of(Dice& dice, std::string_view text, char separator = ' ') {
    return dice.pick(split(text, separator));
}

const Place& pick_place(Dice& dice) {
    int total = 0;
    for (const Place& place : places()) total += place.weight;
    const Place* place = places().data();
    // Walks along the table, taking off weights until the rest falls within a place. With weights
    // 10, 8, 3, a draw of 12 leaves 2 after the first place, and 2 is less than 8, so the second
    // is chosen. A place of weight 0 is always passed over.
    for (int rest = dice.below(total); rest >= place->weight; ++place) rest -= place->weight;
    return *place;
}

}  // namespace

void Monkey::make_a_visit() {
    const Place& place = pick_place(dice_);
    for (const std::string_view word : split(place.way_in, ' ')) press(word);

    // Counted from here, so the way in does not shorten the stay. A single move may press several
    // keys or none, so the stay can run over.
    const int end = hands_.keys_pressed() + dice_.between(1, place.longest_stay);
    while (hands_.keys_pressed() < end) play(place.keys);
    // When it stays, the next way in starts from wherever this visit ended.
    if (!dice_.one_in(6)) go_home();
}

void Monkey::go_home() {
    hands_.settle();
    if (dice_.one_in(3)) {
        hands_.close_window();
        hands_.settle();
        if (!decline_to_quit()) throw Failure("closing the window does not lead to the quit question");
        return;
    }
    for (int depth = 0; !decline_to_quit(); ++depth) {
        if (depth == kDeepestNesting) throw Failure("Esc does not lead to the quit question");
        // At a question about one event of many, Esc only goes on to the next.
        hands_.tap(hands_.sees("SKiP ALL") ? "K" : "Esc");
        hands_.settle();
    }
}

// Any repeat count is dropped.
std::string Monkey::chord_for(std::string_view word) {
    std::string chord;
    for (const std::string_view choices : split(word.substr(0, word.find('*')), '+')) {
        const std::string_view name = one_of(dice_, choices, '|');
        const std::string_view kind = keys_of_kind(name);
        if (!chord.empty()) chord += '+';
        // A kind may stand for a whole chord, hence the recursion: in "modifiers+any" the first
        // part may become "Shift+Ctrl" and the second "F5", giving "Shift+Ctrl+F5".
        chord += kind.empty() ? std::string(name) : chord_for(one_of(dice_, kind));
    }
    return chord;
}

void Monkey::press(std::string_view word) {
    // A kind is resolved before the count is read, so that counts inside kinds work: "macro" may
    // give "hex*3", which comes back here as a word with a count.
    if (const std::string_view kind = keys_of_kind(word); !kind.empty()) return press(one_of(dice_, kind));

    const std::size_t star = word.find('*');
    const int times = star == word.npos ? 1 : dice_.between(0, std::stoi(std::string(word.substr(star + 1))));
    // Chosen once, before the loop: "hex*3" repeats one digit up to three times, not three
    // different ones.
    const std::string chord = chord_for(word);
    for (int i = 0; i < times; ++i) {
        hands_.tap(chord);
        decline_to_quit();
    }
}

// Of 100 rolls, 86 press a key that suits the place, 3 any key, 3 any key with modifiers, 4 wait
// and 4 press oddly.
void Monkey::play(std::string_view keys) {
    const int roll = dice_.below(100);
    if (roll < 86) return press(one_of(dice_, keys));
    if (roll < 89) return press("any");
    if (roll < 92) return press("modifiers+any");
    if (roll < 96) return hands_.wait(dice_.one_in(30) ? dice_.below(1500) : dice_.below(60));
    press_oddly(keys);
    hands_.settle();
    decline_to_quit();
}

void Monkey::press_oddly(std::string_view keys) {
    const auto any_chord = [&] { return chord_for(dice_.one_in(5) ? "modifiers" : one_of(dice_, keys)); };
    switch (dice_.below(4)) {
    case 0:  // long enough to repeat
        hands_.hold(any_chord());
        hands_.wait(dice_.below(400));
        break;
    case 1:  // several at once
        for (int left = dice_.between(2, 8); left > 0; --left) hands_.hold(any_chord());
        hands_.wait(dice_.below(60));
        break;
    case 2:  // faster than the program
        for (int left = dice_.between(2, 12); left > 0; --left) hands_.rush(any_chord());
        break;
    case 3:  // with one hand on a key, and the other wherever it likes
        hands_.hold(any_chord());
        hands_.move_mouse({dice_.between(-400, 400), dice_.between(-400, 400)});
        for (int left = dice_.between(1, 4); left > 0; --left) press(one_of(dice_, keys));
        if (dice_.one_in(10)) hands_.close_window();
        hands_.wait(dice_.below(60));
        break;
    }
    // All four cases come here, so no key stays held into the next move.
    hands_.let_go();
}

// Says whether the question was there.
bool Monkey::decline_to_quit() {
    if (!hands_.sees(kQuitQuestion)) return false;
    // Looks again after settling, because keys sent earlier may already have answered the
    // question, and the O would then land somewhere else.
    hands_.settle();
    if (!hands_.sees(kQuitQuestion)) return false;
    hands_.tap("O");
    hands_.settle();
    return true;
}

}  // namespace monkey
