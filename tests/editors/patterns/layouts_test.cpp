/*
 * Posts host keys whose characters differ from those of a US keyboard and checks what the pattern
 * and order editors make of them. The fixture's taps and the tracker's own key scripts drive the
 * same running tracker, so each tap acts where the script before it left the cursor.
 */
#include "editors/patterns/fixture.hpp"
#include "platform/host.hpp"

namespace pattern_test {
namespace {

using ui::Scan;

struct NationalLayout : testing::Test {
    // Taps a key that has another character on it than on a US keyboard.
    void tap(Scan key, char character) {
        // The press carries the character, the release only the key. The wait lets the tracker
        // handle both before the next tap or check.
        platform::post_keys(std::vector<platform::HostKey>{{.key = key, .character = character}, {key, false}});
        tracker("wait 50");
    }

    Tracker tracker;
};

TEST_F(NationalLayout, GermanBracketsAndPlusWithoutShift) {
    tap(Scan::digit9, ']');
    tap(Scan::digit9, ']');
    tap(Scan::digit8, '[');
    // Two ']' and one '[' take the instrument from 1 to 3 and back to 2.
    EXPECT_EQ(std::pair(current_instrument, song_untouched), std::pair(2, true));

    event_at(1, 0).commands[1] = effect("C20");
    tracker("tap Alt+Q");
    tap(Scan::right_bracket, '+');
    EXPECT_EQ(effect_at(1, 0), "C21");
}

TEST_F(NationalLayout, FrenchMinusIsANoteOnlyWhereOneCanBeEntered) {
    tracker("tap NumPlus");
    tap(Scan::digit6, '-');
    EXPECT_EQ(note_at(1, 0, 1), "G#5 01");
    tracker("tap Right Right");
    tap(Scan::digit6, '-');
    EXPECT_EQ(current_pattern, 0);

    tracker("tap Enter 5 Enter Up");
    tap(Scan::digit6, '-');
    EXPECT_EQ(songdata.pattern_order[0], 4);
}

TEST_F(NationalLayout, FrenchDigitsComeWithShift) {
    tracker("tap Right Right\n down Shift");
    tap(Scan::digit3, '3');
    tracker("tap A Num5");
    EXPECT_THAT(line_numbers(1, 2), ElementsAre(0x30, 0));
}

}  // namespace
}  // namespace pattern_test
