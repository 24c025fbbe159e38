/*
 * Types keys into the message board of a driven tracker and compares the result with the lines,
 * cursor places or screen text expected. The board lives in the global song data, so the tests
 * change it there directly, after the Tracker is made, and read it back from there once the keys
 * have run.
 */
#include <gmock/gmock.h>

#include "base/strings.hpp"
#include "drive/tracker.hpp"
#include "ui/cursor.hpp"

namespace {

using drive::Tracker;
using Lines = std::vector<std::string>;

engine::tMESSAGE_BOARD_DATA& board = engine::songdata.message_board;

void write_board(const Lines& lines) {
    // Replaces the whole board, so no text of an earlier case survives in lines that the new case
    // leaves out.
    board = {.signature = {'M', 'B', '_', '1'}};
    int number = 0;
    // The first text goes to index 1, which is also where iterating over the lines begins.
    for (const std::string& line : lines) board.lines[++number] = line;
}

// Up to the last line that has a text.
Lines board_lines() {
    Lines lines;
    for (const auto& line : board.lines) lines.push_back(line.str());
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

const std::string kFull(50, 'x');

TEST(MessageBoard, EditsAcrossLines) {
    Lines last_line_used(20);
    last_line_used.front() = last_line_used.back() = "ab";
    const struct {
        Lines before;
        const char* keys;
        Lines after;
    } kCases[] = {
        {{"one two", "three"}, "Right Right Right Enter", {"one", " two", "three"}},
        {last_line_used, "Right Enter", last_line_used},
        {{kFull, "b"}, "End Enter A", {kFull, "a", "b"}},
        {{"one", "two", "three"}, "Down Backspace X", {"onextwo", "three"}},
        {{kFull, "b"}, "Down Backspace", {kFull, "b"}},
        {{kFull}, "End Backspace A", {kFull.substr(1) + 'a'}},
        {{"one", "two", "three"}, "Del End Right Del", {"ne two", "three"}},
        {{"a", kFull}, "End Del", {"a", kFull}},
        {{"one, two three"}, "End Ctrl+Backspace Ctrl+Backspace S", {"ones"}},
        {{"abc", "def", "g"}, "Down Right Right Ctrl+Shift+Backspace X", {"abc", "dxf", "g"}},
        {{"one", "two", "three"}, "Down Ctrl+Y Ctrl+Shift+Y", {"one", "three"}},
        {{"ab", "cd", "e"}, "Right Ctrl+Space", {"a b", "c d", "e"}},
        {{"ab", kFull}, "Right Ctrl+Space X", {"axb", kFull}},
        {{"ab", "cd"}, "Ins Down Space X", {"ab", " x"}},
        {{"name    value", "", "a"}, "Down Down Right Tab B", {"name    value", "", "a       b"}},
        {{}, "Down Left A Right B", {std::string(49, ' ') + 'a', "b"}},
    };
    Tracker tracker;
    for (const auto& [before, keys, after] : kCases) {
        write_board(before);
        // One Tracker serves all cases and the board remembers its cursor, so Ctrl+Home has to
        // bring it back to the start.
        tracker(std::string("tap Ctrl+B Ctrl+Home ") + keys + " Esc");
        EXPECT_EQ(board_lines(), after) << keys;
    }
}

TEST(MessageBoard, MovesItsCursorAndRemembersIt) {
    const std::pair<const char*, std::pair<int, int>> kSteps[] = {
        {"End", {1, 6}},       {"PgDn", {4, 6}},          {"Esc Ctrl+B", {4, 6}}, {"F1 Esc", {4, 6}},
        {"End", {4, 50}},      {"Right Left", {4, 3}},    {"PgDn Down", {20, 3}}, {"PgUp", {4, 3}},
        {"Home Home", {1, 1}}, {"End End End", {20, 50}}, {"Ctrl+PgUp", {1, 50}}, {"Ctrl+End Enter", {20, 1}},
    };
    Tracker tracker;
    write_board({"first", "", "", "ab"});
    tracker("tap Ctrl+B");
    const ui::Point origin = ui::text_cursor.pos;
    for (const auto& [keys, place] : kSteps) {
        tracker(std::string("tap ") + keys);
        const ui::Point cursor = ui::text_cursor.pos;
        EXPECT_EQ(std::pair(cursor.y - origin.y + 1, cursor.x - origin.x + 1), place) << keys;
    }
    EXPECT_TRUE(engine::song_untouched);
}

TEST(MessageBoard, IsSavedWithTheSong) {
    Tracker tracker;
    tracker("tap Ctrl+B\n type Greetings to all\n tap Enter\n type who listen\n tap Esc");
    EXPECT_FALSE(engine::song_untouched);
    tracker("tap F2\n type song\n tap Enter\n wait 3000");
    // Empties the board in memory, so the text found after loading can only come from the file.
    board = {};
    tracker("tap Shift+F3\n wait 3000\n tap Ctrl+B");
    EXPECT_TRUE(tracker.shows("Greetings to all"));
    EXPECT_EQ(board_lines(), (Lines{"Greetings to all", "who listen"}));
}

TEST(MessageBoard, LeavesForeignDataAlone) {
    Tracker tracker;
    board.signature = {'M', 'B', '_', '2'};
    tracker("tap Ctrl+B");
    EXPECT_FALSE(tracker.shows("MESSAGE BOARD"));
}

}  // namespace
