/*
 * Opens windows from the pattern editor, the trace and the order list while a song plays, then
 * tests transposing and the limits of undo. The parameterized fixture composes a tune and enters
 * the editor by its key script, so each of its tests begins with the song playing. The undo tests
 * use a stopped tracker of their own and compare the pattern before and after Ctrl+Z.
 */
#include "editors/patterns/fixture.hpp"
#include "ui/window.hpp"

namespace pattern_test {
namespace {

struct Editor {
    const char* name;
    const char* way_in;
    // The one key from the list that opens no window in this editor; empty if all of them do.
    const char* lacks;
};

// GoogleTest finds this function by the parameter's type and uses it to print the editor's name.
void PrintTo(const Editor& editor, std::ostream* out) { *out << editor.name; }

struct InEachEditor : testing::TestWithParam<Editor> {
    InEachEditor() {
        drive::compose_tune();
        tracker(std::string("tap ") + GetParam().way_in);
    }

    Tracker tracker;
};

TEST_P(InEachEditor, WindowsOpenAndCloseWhileTheSongPlays) {
    const bool traced = tracing;
    for (const char* key : {"Ctrl+I", "Ctrl+E", "Ctrl+Q",  "Ctrl+G", "Ctrl+M", "Ctrl+R", "Ctrl+T", "Ctrl+X", "Ctrl+H",
                            "Ctrl+O", "Alt+L",  "Ctrl+F",  "Ctrl+D", "Ctrl+B", "Ctrl+A", "F4",     "Ctrl+P", "Ctrl+S",
                            "F2",     "Alt+F2", "Ctrl+F2", "Ctrl+L", "F3",     "F1",     "F10"}) {
        tracker(std::string("tap ") + key);
        ASSERT_EQ(ui::is_window_open(), std::string_view(key) != GetParam().lacks) << key;
        // Esc is sent only to an open window, since in the editor itself it would end the trace
        // that is checked below.
        if (ui::is_window_open()) tracker("tap Esc");
        ASSERT_FALSE(ui::is_window_open()) << key;
        ASSERT_EQ(std::pair(play_status, tracing), std::pair(isPlaying, traced)) << key;
    }
}

TEST_P(InEachEditor, AConfirmedQuitEndsTheProgram) {
    tracker("tap F10 Q");
    EXPECT_TRUE(tracker.wait_for_exit());
}

INSTANTIATE_TEST_SUITE_P(PatternEditors, InEachEditor,
                         testing::Values(Editor{"patterns", "Shift+F5", ""}, Editor{"trace", "F5", "Alt+F2"},
                                         Editor{"order", "Shift+F5 Enter", "Alt+F2"}));

TEST(PatternCommands, TransposeTheEventOrTheBlock) {
    Tracker tracker;
    // Ctrl+PgUp raises the second note to C#4, then Alt+Q marks both lines and Ctrl+PgDn lowers
    // them together. One undo must bring back C-4 and C#4, not the state before the first
    // transpose.
    tracker("tap Z Z Up Ctrl+PgUp Alt+Q Ctrl+PgDn");
    EXPECT_EQ(note_at(1, 0) + note_at(1, 1), "B-3 01C-4 01");
    tracker("tap Ctrl+Z");
    EXPECT_EQ(note_at(1, 0) + note_at(1, 1), "C-4 01C#4 01");
}

TEST(PatternCommands, UndoDoesNotReachIntoASongLoadedSince) {
    Tracker tracker;
    tracker("tap Z F2\n type tune\n tap Enter\n wait 1000\n tap X Del Shift+F3 Y\n wait 1000");
    ASSERT_EQ(note_at(1, 0) + note_at(1, 1), "C-4 01... 00");
    tracker("tap Ctrl+Z");
    EXPECT_EQ(note_at(1, 1), "... 00");
}

TEST(PatternCommands, UndoDoesNotReachIntoANukedOrLoadedPattern) {
    Tracker tracker;
    tracker("tap Z Alt+F2\n type riff\n tap Enter\n wait 1000");
    for (const char* keys : {"F4 P Y", "F4 A Y", "Ctrl+P F3 End Enter\n wait 1000\n tap Esc"}) {
        move_cursor_to({});
        // This note is not in the saved pattern. Its absence afterwards proves that the keys
        // really replaced the pattern.
        event_at(2, 0).note = 5;
        tracker(std::string("tap Del ") + keys);
        // A full copy, so that a change by the undo on any track or line is noticed.
        const Pattern before = pattern_data[0];
        ASSERT_EQ(event_at(2, 0).note, 0) << keys;
        tracker("tap Ctrl+Z");
        EXPECT_TRUE(pattern_data[0] == before) << keys;
    }
    EXPECT_EQ(note_at(1, 0), "C-4 01");
}

}  // namespace
}  // namespace pattern_test
