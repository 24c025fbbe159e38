/*
 * Asks to quit by key and by closing the window, and checks that the program ends only after a
 * yes.
 */
#include "tools/files/fixture.hpp"

namespace tools::test {
namespace {

using Quit = FileCommands;

TEST_F(Quit, EndsTheProgramOnlyAfterAYes) {
    run("tap Esc O F10 Esc");
    EXPECT_FALSE(run.wait_for_exit(3000));
    run("tap F10 Enter");
    EXPECT_TRUE(run.wait_for_exit());
}

TEST_F(Quit, ClosingTheWindowLeavesADialogAsEscWouldAndAsks) {
    run.files.write("song.q9m", module_with(10));
    save_as("song");
    for (const char* answer : {"O", "Q"}) {
        run.close_window();
        EXPECT_FALSE(run.wait_for_exit(3000));
        EXPECT_THAT(run.screen(), HasSubstr("OOOPS"));
        run(std::string("tap ") + answer);
    }
    EXPECT_TRUE(run.wait_for_exit());
    // The note 10 written first is still there, so closing the window counted as a refusal to
    // overwrite the file.
    EXPECT_EQ(first_note_in("song.q9m"), 10);
}

}  // namespace
}  // namespace tools::test
