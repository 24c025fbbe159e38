/*
 * Types into the order list and compares the entries, the list cursor and the state of the input
 * field. Entries below 0x80 name a pattern, and 0x80 plus a number jumps to that entry. Steps in a
 * table run on one tracker, so each starts from the entries and cursor the step before left.
 */
#include "editors/patterns/fixture.hpp"
#include "workspace/order_cursor.hpp"
#include "workspace/views/order_view.hpp"

namespace pattern_test {
namespace {

TEST(OrderEditor, KeepsTheFieldOpenOnAJumpToTheEntryItself) {
    Tracker tracker;
    tracker("tap Enter Right Down 7 F Enter");
    EXPECT_EQ(songdata.pattern_order[5], 0x7F);
    EXPECT_EQ(std::pair(order_cursor_entry(), song_untouched), std::pair(6, false));

    // 0x85 in entry 5 jumps to itself. It is stored, but the cursor stays and the field remains
    // open, so the following Esc has only the field to close.
    tracker("tap Up 8 5 Enter");
    EXPECT_EQ(songdata.pattern_order[5], 0x85);
    EXPECT_EQ(std::pair(order_cursor_entry(), order_input_active), std::pair(5, true));
    tracker("tap Esc");
    EXPECT_EQ(songdata.pattern_order[5], 0x85) << "the jump was stored before the field stayed open";
    EXPECT_EQ(std::pair(order_cursor_entry(), order_input_active), std::pair(5, false));

    tracker("tap 8 5 Tab Del 6 Enter");
    EXPECT_EQ(songdata.pattern_order[5], 0x86);
    EXPECT_EQ(std::pair(order_cursor_entry(), order_input_active), std::pair(6, false));
    // A digit replaces the whole entry, so A alone gives 0x0A. Up stores it as Enter would,
    // whereas Esc drops the 7 typed into entry 5.
    tracker("tap A Up 7 Esc");
    EXPECT_EQ(songdata.pattern_order[6], 0x0A);
    EXPECT_EQ(songdata.pattern_order[5], 0x86);
}

TEST(OrderEditor, EditsEntries) {
    // Plus and Minus do not cross between patterns and jumps: 0x7F stays under NumPlus, 0x00 and
    // 0x80 under Minus. Ctrl+Space on entry 1 writes 0x82, a jump to the entry after it.
    const std::pair<const char*, std::vector<int>> kSteps[] = {
        {"NumPlus Down NumPlus", {0x00, 0x81, 0x80, 0x80}},
        {"Minus Minus Up Minus", {0x00, 0x80, 0x80, 0x80}},
        {"7 F Enter Ctrl+Space Up Up NumPlus", {0x7F, 0x82, 0x80, 0x80}},
        {"Ins", {0x00, 0x7F, 0x82, 0x80}},
        {"Down Ctrl+C Down Ctrl+V Alt+P", {0x00, 0x7F, 0x7F, 0x7F}},
        {"Alt+C R Home Del Backspace", {0x80, 0x7F, 0x7F, 0x80}},
        {"Ctrl+V", {0x00, 0x7F, 0x7F, 0x7F}},
    };
    Tracker tracker;
    tracker("tap Enter");
    for (const auto& [keys, entries] : kSteps) {
        tracker(std::string("tap ") + keys);
        EXPECT_EQ(std::vector<int>(songdata.pattern_order.begin(), songdata.pattern_order.begin() + 4), entries)
            << keys;
    }
}

TEST(OrderEditor, MovesWithinTheList) {
    // Down moves by one entry and Right by four. Left in the first column does nothing, so Down
    // Left Right ends on 5. The last step goes from 94 over 62 and 30 to 0.
    const std::pair<const char*, int> kSteps[] = {
        {"Up Left", 0},         {"Down Left Right", 5},   {"PgDn", 37}, {"PgDn PgDn", 97},
        {"PgDn Down Tab", 127}, {"Shift+Tab Right", 126}, {"PgUp", 94}, {"PgUp PgUp PgUp", 0},
    };
    Tracker tracker;
    tracker("tap Enter");
    for (const auto& [keys, entry] : kSteps) {
        tracker(std::string("tap ") + keys);
        EXPECT_EQ(order_cursor_entry(), entry) << keys;
    }
}

TEST(OrderEditor, PlaysFromItsEntryAndLeadsBackToThePatterns) {
    Tracker tracker;
    drive::compose_tune();
    songdata.pattern_order[2] = 0;
    tracker("tap Enter Down Down Down F8");
    EXPECT_EQ(play_status, isStopped);
    tracker("tap Up F9");
    EXPECT_EQ(std::pair(playing_order, repeat_pattern), std::pair(2, true));
    tracker("tap F7 Enter Down");
    EXPECT_EQ(std::pair(order_cursor_entry(), current_line), std::pair(2, 1));
}

}  // namespace
}  // namespace pattern_test
