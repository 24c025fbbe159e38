/*
 * Drives the program by key presses to check that leaving it, or clearing or replacing an edited
 * song, is preceded by a question. The fixture types a note into the new song and stores a second
 * song with note 10 in a file. One event then tells what happened: the typed note means the song
 * was kept, 10 that the file was loaded, 0 that the event was cleared. The tests read it and
 * song_untouched directly between key presses.
 */
#include "tools/files/fixture.hpp"

namespace tools::test {
namespace {

using testing::AllOf;

// Common tail of the loss warnings, so one search finds whichever is up. The exit question shows
// kQuotation with or without it.
constexpr char kLoss[] = "DATA WiLL BE LOST";
constexpr char kQuotation[] = "BUT NOBODY SAYS iT HAS TO BE NOW.";

class UnsavedChanges : public FileCommands {
protected:
    // A note typed into the new song, and a song in a file beside it.
    void SetUp() override {
        run.files.write("other.q9m", module_with(10));
        run("tap Z");
        typed_note = event_at(1, 0).note;
        // An unedited song would raise no warning, and a fatal failure here keeps the test body
        // from running.
        ASSERT_FALSE(song_untouched);
    }

    // The note shows that nothing was loaded or cleared, the flag that the song still counts as
    // edited; without that the next command in the loop would not ask.
    bool song_kept() const { return event_at(1, 0).note == typed_note && !song_untouched; }

    int typed_note = 0;
};

TEST_F(UnsavedChanges, EveryWayOfLosingThemAsksAndTheSafeAnswerKeepsTheSong) {
    const struct {
        const char* keys;
        const char* question;
        const char* safe_letter;
        const char* back = "";
    } ways[] = {
        {"F3 End Enter", "ALL UNSAVED SONG DATA WiLL BE LOST", "N"}, {"Shift+F3", " Q9M LOADER ", "N"},
        {"Enter F3 End Enter", " Q9M LOADER ", "N", "Enter"},  // from the order list
        {"F4 P", "ALL UNSAVED PATTERN DATA WiLL BE LOST", "N"},      {"F4 A", " NUKE'M ", "N"},
        {"F10", "ALL UNSAVED SONG DATA WiLL BE LOST", "O"},          {"Esc", kQuotation, "O"},
    };
    const std::string other = run.files.path("other.q9m");
    for (const auto& way : ways) {
        for (const std::string answer : {"Esc", "Enter", way.safe_letter}) {
            SCOPED_TRACE(way.keys + (" " + answer));
            // Shift+F3 loads the file that module_path names, so it needs one that exists.
            workspace::module_path = way.keys == std::string("Shift+F3") ? other : "mine.q9m";
            const std::string before = workspace::module_path;
            run(std::string("tap ") + way.keys);
            EXPECT_THAT(run.screen(), AllOf(HasSubstr(way.question), HasSubstr(kLoss)));
            run("tap " + answer);
            EXPECT_THAT(run.screen(), Not(HasSubstr(kLoss)));
            EXPECT_TRUE(song_kept());
            EXPECT_EQ(workspace::module_path, before);
            if (*way.back) run(std::string("tap ") + way.back);
        }
    }
    EXPECT_FALSE(run.ended());
}

TEST_F(UnsavedChanges, TheOtherAnswerGoesOnAndAfterASaveNothingNewIsAsked) {
    const struct {
        const char* keys;
        int note;
        bool untouched;
    } ways[] = {
        {"F3 End Enter Y", 10, true},
        {"F4 P Y", 0, false},
        {"F4 A Y", 0, true},
    };
    for (const auto& way : ways) {
        // The previous answer replaced or cleared the note, so the song must be edited again
        // before the next question can come.
        edit_first_note(typed_note);
        run(std::string("tap ") + way.keys);
        EXPECT_EQ(event_at(1, 0).note, way.note) << way.keys;
        EXPECT_EQ(song_untouched, way.untouched) << way.keys;
    }
    workspace::module_path = run.files.path("other.q9m");
    edit_first_note(typed_note);
    run("tap Shift+F3 Y");
    EXPECT_EQ(event_at(1, 0).note, 10);

    edit_first_note(typed_note);
    save_as("mine");
    event_at(1, 0).note = typed_note;  // unmarked, to show whether a load follows at once
    run("tap F3 End Enter");
    EXPECT_EQ(event_at(1, 0).note, 10);
    run("tap F4 A");
    EXPECT_EQ(event_at(1, 0).note, 0);
    // Exit is still confirmed with nothing to lose, but here Enter accepts, where it refused for
    // an edited song.
    run("tap F10");
    EXPECT_THAT(run.screen(), AllOf(HasSubstr(kQuotation), Not(HasSubstr(kLoss))));
    run("tap Enter");
    EXPECT_TRUE(run.wait_for_exit());
}

TEST_F(UnsavedChanges, ClosingTheWindowAsksOnce) {
    run("tap F3 End Enter");
    ASSERT_TRUE(run.shows(kLoss));
    // O keeps the program running, so the second close request must ask again before Q ends it.
    for (const char* answer : {"O", "Q"}) {
        run.close_window();
        EXPECT_FALSE(run.wait_for_exit(3000));
        EXPECT_THAT(run.screen(), AllOf(HasSubstr(kQuotation), HasSubstr(kLoss)));
        EXPECT_TRUE(song_kept());
        run(std::string("tap ") + answer);
    }
    EXPECT_TRUE(run.wait_for_exit());
}

}  // namespace
}  // namespace tools::test
