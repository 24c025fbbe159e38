/*
 * Tests saving: which name a file gets, when the tracker asks before it overwrites, and what a
 * failed or cancelled save leaves behind. Two things are remembered apart from each other: the
 * name last chosen, which F2 offers, and the song's own file, to which Shift+F2 writes. The song's
 * own file is also known by its state when it was last loaded or saved, so a change made by
 * another program leads to a question. Most tests edit the first note before they save and read it
 * back from the file to see which version landed there.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "base/cp437.hpp"
#include "base/scope.hpp"
#include "drive/file_access.hpp"
#include "engine/idle.hpp"
#include "formats/bank.hpp"
#include "formats/instrument.hpp"
#include "formats/pattern.hpp"
#include "importers/fixture.hpp"
#include "platform/files.hpp"
#include "tools/files/editable_path.hpp"
#include "tools/files/fixture.hpp"

namespace tools::test {
namespace {

using Save = FileCommands;
using platform::SaveResult;
using testing::AllOf;
using workspace::instrument_path;
using workspace::module_path;

TEST_F(Save, ASongComesBackAfterEverythingWasCleared) {
    drive::compose_tune();
    engine::volume_scaling = true;
    engine::rows_per_beat_setting = 6;
    engine::timer_rate_shift = -7;
    song_untouched = false;
    // The typed extension gives way to the one that belongs to the format, so xyz becomes q9m.
    save_as("song.xyz");
    EXPECT_THAT(run.files.names(), ElementsAre("song.q9m"));
    EXPECT_TRUE(song_untouched);
    EXPECT_EQ(workspace::module_name, "song.q9m");

    run("tap F2 Enter");
    EXPECT_THAT(run.screen(), HasSubstr("FiLE \"song.q9m\" ALREADY EXiSTS"));
    // C leaves the existing file alone. The assertion after the clearing makes sure that the notes
    // checked later can come only from the file.
    run("tap C");
    clear_everything();
    ASSERT_EQ(event_at(1, 4, 1).note, 0);

    open_last();
    EXPECT_EQ(event_at(1, 4, 1).note, 38);
    EXPECT_TRUE(engine::volume_scaling);
    EXPECT_EQ(engine::rows_per_beat_setting, 6);
    EXPECT_EQ(engine::timer_rate_shift, -7);
    EXPECT_TRUE(song_untouched);
}

TEST_F(Save, UsesThePathAsItWasTyped) {
    // This file is there for the sake of its folder, into which the song is then saved.
    run.files.write("My Songs/other", "");
    edit_first_note(10);
    save_as(run.files.path("My Songs/A Long Name.q9m"));
    EXPECT_EQ(first_note_in("My Songs/A Long Name.q9m"), 10);
}

TEST_F(Save, KeepsCharactersThatTheScreenLacksThroughAnEdit) {
    run.files.write("Песни für 你/other", "");
    module_path = run.files.path("Песни für 你/Жук.rad");
    edit_first_note(10);
    // The name is offered as Жук.q9m. Five Lefts from its end stop before the к, so Backspace
    // removes the у and the 2 takes its place. The letters not touched must come back as they
    // were, although the screen's character set has no Cyrillic.
    run("tap F2 End Left Left Left Left Left Backspace\n type 2\n tap Home Right Enter");
    EXPECT_EQ(first_note_in("Песни für 你/Ж2к.q9m"), 10);
}

TEST(EditablePath, GivesBackAnyBytes) {
    std::string more_than_there_are_codes;
    // Builds 128 different three-byte characters, E4 B8 80 up to E4 B9 BF, so that a scheme giving
    // each its own one-byte code runs out. The second path below holds bytes that are not valid
    // UTF-8, among them a lone 0x80 and a lead byte with nothing after it.
    for (int i = 0; i < 128; ++i) more_than_there_are_codes += {'\xE4', char(0xB8 + i / 64), char(0x80 + i % 64)};
    for (const std::string& path : {more_than_there_are_codes + "/a", std::string("\x80\xE9t\xE9\t░☺\x7F⌂\xC3")}) {
        const EditablePath editable(path);
        EXPECT_EQ(editable.path_of(editable.text()), path);
    }
    // With no original path to go back to, text typed in code page 437 is simply turned into
    // UTF-8.
    EXPECT_EQ(EditablePath("").path_of(base::utf8_to_cp437("Grüße")), "Grüße");
}

TEST_F(Save, QuickSaveOverwritesTheSongsOwnFileUnasked) {
    run.files.write("SONG.Q9M", module_with(10));
    open_last();
    edit_first_note(11);
    run("tap Shift+F2");
    EXPECT_EQ(first_note_in("SONG.Q9M"), 11);

    save_as("copy");
    // SONG.Q9M exists, so this stops at the question. The Esc below cancels it, and the song's
    // file is still copy.q9m.
    save_as("SONG.Q9M");
    edit_first_note(12);
    run("tap Esc Shift+F2");
    EXPECT_EQ(first_note_in("copy.q9m"), 12) << "a cancelled save changes no name";
    EXPECT_EQ(first_note_in("SONG.Q9M"), 11);
}

TEST_F(Save, QuickSaveKeepsTheSongsFileBesideATinyCopy) {
    run.files.write("song.q9m", module_with(10));
    open_last();
    // Each tiny copy goes beside the song: the first is new, the second replaces the first.
    for (const char* tiny_copy : {"Ctrl+F2 Enter", "Ctrl+F2 Enter O"}) {
        SCOPED_TRACE(tiny_copy);
        run(std::string("tap ") + tiny_copy);
        ASSERT_THAT(run.files.names(), ElementsAre("song.q9m", "song.q9t"));
        // One higher than what the file holds, so a quick save that wrote nothing or went
        // elsewhere would show.
        edit_first_note(first_note_in("song.q9m") + 1);
        run("tap Shift+F2");
        ASSERT_THAT(run.screen(), Not(HasSubstr("OVERWRiTE")));
        EXPECT_EQ(first_note_in("song.q9m"), event_at(1, 0).note);
    }
}

// Enter, Esc and C all decline, so x.q9m keeps its note 10 after each of them. Only R leads on
// from here, and it asks for a new name even though the save began as a quick one.
TEST_F(Save, QuickSaveAsksBeforeItOverwritesAnyOtherFile) {
    run.files.write("x.q9m", module_with(10));
    open_last();
    save_as("newer");
    save_as("x", "Ctrl+F2");
    // The status box names x.q9t, and x.q9m is only an earlier version.
    for (const char* answer : {"Enter", "Esc", "C"}) {
        run("tap Shift+F2");
        EXPECT_THAT(run.screen(), HasSubstr("FiLE \"x.q9m\" ALREADY EXiSTS AND iS NOT THiS SONG'S FiLE")) << answer;
        run(std::string("tap ") + answer);
        EXPECT_THAT(run.screen(), Not(HasSubstr("OVERWRiTE"))) << answer;
        EXPECT_EQ(first_note_in("x.q9m"), 10) << answer;
    }
    run("tap Shift+F2 R\n type y\n tap Enter");
    EXPECT_EQ(first_note_in("y.q9m"), 10) << "renaming asks for a name, quick or not";

    clear_everything();
    run("tap Shift+F2");
    EXPECT_THAT(run.screen(), HasSubstr(" SAVE FiLE ")) << "a cleared song is in no file";
    run("tap Esc");
    // Saving a pattern gives the song no file of its own, so the next quick save must still ask
    // for a name and not make up riff.q9m.
    save_as("riff", "Alt+F2");
    run("tap Shift+F2");
    EXPECT_THAT(run.screen(), HasSubstr(" SAVE FiLE ")) << "the song is not silently named after the pattern";
}

TEST_F(Save, QuickSaveGoesToTheSongsOwnFileWhateverWasChosenSince) {
    drive::compose_tune();
    save_as("demo");
    save_as("drums", "Alt+F2");
    const base::Bytes other_song = module_with(20);
    run.files.write("drums.q9m", other_song);
    // Checks the two memories against each other: F2 must offer drums.q9m, the name last chosen,
    // while Shift+F2 writes to demo.q9m without a question. The note goes up by one in each call
    // so that the file shows which save it came from.
    const auto expect_quick_save_to_demo = [&](const char* since) {
        run("tap F2");
        EXPECT_THAT(run.screen(), HasSubstr("drums.q9m")) << "F2 offers the name last chosen, " << since;
        run("tap Esc");
        edit_first_note(event_at(1, 0).note + 1);
        run("tap Shift+F2");
        EXPECT_THAT(run.screen(), AllOf(Not(HasSubstr("OVERWRiTE")), HasSubstr("[demo "))) << since;
        EXPECT_EQ(first_note_in("demo.q9m"), event_at(1, 0).note) << since;
        EXPECT_EQ(run.files.read("drums.q9m"), other_song) << since;
    };
    expect_quick_save_to_demo("a pattern saved");
    // The last file listed is drums.q9p, which the assertion below confirms. Loading it must not
    // make drums the song's own file.
    run("tap F3 End Enter");
    ASSERT_EQ(module_path, run.files.path("drums.q9p"));
    expect_quick_save_to_demo("a pattern loaded into the song");
}

TEST_F(Save, QuickSaveAsksOnceAnotherProgramHasWrittenTheSongsFile) {
    const base::Bytes theirs = module_with(20);
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"a save of another program", [&] { ASSERT_EQ(platform::save_file("song.q9m", theirs), SaveResult::saved); }},
        {"a write in its place", [&] { run.files.write("song.q9m", "not quite a song"); }},
        {"a rewrite of the same size with its time put back",
         [&] {
             // Puts back the size and the modification time, so that neither gives the rewrite
             // away. The change time cannot be set this way, and the wait before the write lets
             // the file clock move on so that it differs. UTIME_OMIT leaves the access time as it
             // is.
             const auto before = platform::file_identity("song.q9m");
             drive::wait_for_the_file_clock();
             run.files.write("song.q9m", base::Bytes(before->size, 0x55));
             const timespec times[] = {{.tv_nsec = UTIME_OMIT},
                                       {.tv_sec = before->modified_seconds, .tv_nsec = before->modified_nanoseconds}};
             ASSERT_EQ(utimensat(AT_FDCWD, "song.q9m", times, 0), 0);
         }},
    };
    run.files.write("song.q9m", module_with(10));
    open_last();
    ASSERT_EQ(platform::save_file("song.q9m", theirs), SaveResult::saved);
    edit_first_note(11);
    run("tap Shift+F2");
    EXPECT_THAT(run.screen(), HasSubstr("FiLE \"song.q9m\" HAS CHANGED SiNCE iT WAS LOADED"));
    run("tap Enter");
    EXPECT_EQ(run.files.read("song.q9m"), theirs);
    // Loading the file again records its new state, so the quick save that follows has nothing to
    // ask. As that save succeeds, the question in the loop below says SAVED where the one above
    // said LOADED.
    run("tap Shift+F3 Y Shift+F2");
    ASSERT_THAT(run.screen(), Not(HasSubstr("OVERWRiTE"))) << "the file as it was loaded again";
    ASSERT_EQ(first_note_in("song.q9m"), 20);

    int note = 11;
    for (const auto& change : changes) {
        SCOPED_TRACE(change.change);
        change.make();
        const base::Bytes changed = run.files.read("song.q9m");
        edit_first_note(note);
        // Each of these answers keeps the other program's bytes, and the question must come back
        // at the next quick save.
        for (const char* answer : {"Enter", "C", "Esc"}) {
            run("tap Shift+F2");
            EXPECT_THAT(run.screen(), HasSubstr("FiLE \"song.q9m\" HAS CHANGED SiNCE iT WAS SAVED"));
            run(std::string("tap ") + answer);
            EXPECT_EQ(run.files.read("song.q9m"), changed);
        }
        run("tap Shift+F2 O");
        EXPECT_EQ(first_note_in("song.q9m"), note);
        edit_first_note(++note);
        run("tap Shift+F2");
        EXPECT_EQ(first_note_in("song.q9m"), note) << "the file as it was saved";
    }

    // Nothing is lost where there is nothing, and what is loaded beside the song is in another file.
    std::remove("song.q9m");
    edit_first_note(++note);
    // The first quick save makes the missing file anew. An instrument is then saved and loaded,
    // and the last quick save must still know song.q9m as the song's own, in the state in which
    // the first one left it.
    run("tap Shift+F2 Ctrl+I F2 Enter F3 End Enter Esc Shift+F2");
    EXPECT_THAT(run.screen(), Not(HasSubstr("OVERWRiTE")));
    EXPECT_THAT(run.files.names(), ElementsAre("instr001.q9i", "song.q9m"));
    EXPECT_EQ(first_note_in("song.q9m"), note);
}

// Whichever way a save comes to the song's own file, once that has changed it asks why and Enter keeps it.
TEST_F(Save, EnterAloneKeepsTheSongsOwnFileOnceAnotherProgramHasWrittenIt) {
    const base::Bytes theirs = module_with(20);
    run.files.write("song.q9m", module_with(10));
    open_last();
    edit_first_note(11);
    // The first round ends with a save, so in the second one the question speaks of that save and
    // no longer of the load.
    for (const char* since : {"LOADED", "SAVED"}) {
        SCOPED_TRACE(since);
        ASSERT_EQ(platform::save_file("song.q9m", theirs), SaveResult::saved);
        // The selector named it by its whole path; a name typed in the working directory is the same file.
        for (const char* save : {"Shift+F2 R Enter", "F2 Enter", "F2 Ctrl+Y\n type song\n tap Enter"}) {
            SCOPED_TRACE(save);
            run(std::string("tap ") + save);
            EXPECT_THAT(run.screen(), HasSubstr("FiLE \"song.q9m\" HAS CHANGED SiNCE iT WAS " + std::string(since)));
            run("tap Enter");
            // Enter declines and closes the name window as well, so a second Enter cannot reach it
            // and save after all.
            EXPECT_THAT(run.screen(), AllOf(Not(HasSubstr("OVERWRiTE")), Not(HasSubstr(" SAVE FiLE "))));
            EXPECT_EQ(run.files.read("song.q9m"), theirs);
        }
        run("tap F2 Enter O");
        ASSERT_EQ(first_note_in("song.q9m"), 11) << "the musician may still replace it";
    }
}

// A save writes through a link into the file that it names, so a link to the song's file, or into its folder, is
// that file too.
TEST_F(Save, EnterAloneKeepsTheSongsOwnFileWhenItIsNamedThroughALink) {
    const base::Bytes theirs = module_with(20);
    run.files.write("song.q9m", module_with(10));
    open_last();
    ASSERT_EQ(symlink("song.q9m", run.files.path("link.q9m").c_str()), 0);
    // This link leads to the directory it lies in, so folder/song.q9m and song.q9m are one file
    // under two paths.
    ASSERT_EQ(symlink(".", run.files.path("folder").c_str()), 0);
    edit_first_note(11);
    ASSERT_EQ(platform::save_file("song.q9m", theirs), SaveResult::saved);
    for (const char* name : {"link", "folder/song"}) {
        SCOPED_TRACE(name);
        run(std::string("tap F2 Ctrl+Y\n type ") + name + "\n tap Enter");
        EXPECT_TRUE(run.shows("HAS CHANGED SiNCE iT WAS LOADED"));
        run("tap Enter");
        EXPECT_EQ(run.files.read("song.q9m"), theirs);
    }
}

// Enter overwrites here, unlike in the question about a song file that has changed. The rows
// follow on from each other: the second makes other.q9m the song's own file, the third changes
// that file from outside, and renaming back to song.q9m must then ask the ordinary question, since
// song.q9m itself has not been touched by another program.
TEST_F(Save, AnyOtherExistingFileIsAskedAboutAsEver) {
    run.files.write("other.q9m", module_with(20));
    run.files.write("song.q9m", module_with(10));
    open_last();
    const struct {
        const char* changed_before;  // by another program
        const char* save;
        const char* file;
    } saves[] = {
        {nullptr, "F2 Enter", "song.q9m"},  // the song's own, as this program left it
        {nullptr, "F2 Ctrl+Y\n type other\n tap Enter", "other.q9m"},
        {"other.q9m", "Shift+F2 R Ctrl+Y\n type song\n tap Enter", "song.q9m"},
    };
    int note = 11;
    for (const auto& [changed_before, save, file] : saves) {
        SCOPED_TRACE(save);
        if (changed_before) run.files.write(changed_before, "not quite a song");
        edit_first_note(++note);
        run(std::string("tap ") + save);
        EXPECT_THAT(run.screen(),
                    HasSubstr("FiLE \"" + std::string(file) + "\" ALREADY EXiSTS iN DESTiNATiON DiRECTORY"));
        run("tap Enter");
        EXPECT_EQ(first_note_in(file), note);
    }
}

TEST_F(Save, KeepsTheAccessListAndTheAttributesOfTheFile) {
    run.files.write("song.q9m", module_with(10));
    // Not every file system takes access lists and attributes, and where this one refuses them
    // there is nothing to test.
    if (const std::string why = drive::share_with_a_note("song.q9m"); !why.empty()) GTEST_SKIP() << why;
    const drive::Carried shared = drive::carried_by("song.q9m");
    ASSERT_TRUE(shared.attributes.contains(drive::kAccessList) && shared.attributes.contains("user.note"));
    open_last();
    for (const char* save : {"Shift+F2", "F2 Enter O"}) {
        edit_first_note(first_note_in("song.q9m") + 1);
        run(std::string("tap ") + save);
        EXPECT_EQ(first_note_in("song.q9m"), event_at(1, 0).note) << save;
        EXPECT_EQ(drive::carried_by("song.q9m"), shared) << save;
    }
}

// Its file moved away, the song is written anew as it could be opened when it was loaded or last saved.
TEST_F(Save, ASongsFileMadeAnewIsNoMoreOpenThanItWas) {
    run.files.write("song.q9m", module_with(10));
    chmod("song.q9m", 0600);
    open_last();
    for (const char* save : {"Shift+F2", "F2 Enter"}) {
        // With the old file gone there is nothing on disk to copy the permissions from. They must
        // come from what was remembered, or the new file would get the default ones and others
        // might be able to read it.
        ASSERT_EQ(std::rename("song.q9m", "elsewhere.q9m"), 0);
        edit_first_note(first_note_in("elsewhere.q9m") + 1);
        run(std::string("tap ") + save);
        EXPECT_EQ(first_note_in("song.q9m"), event_at(1, 0).note) << save;
        EXPECT_EQ(drive::carried_by("song.q9m"), (drive::Carried{.permissions = 0600})) << save;
    }
}

TEST_F(Save, AClearedSongIsOfferedNoEarlierName) {
    run.files.write("song.q9m", module_with(10));
    run.files.write("z.dfm", importers::test::File(920).text(0, "DFM\x1A").put(906, {0x11}).bytes);
    // The first script opens song.q9m, the last file but one, and clears it. The second opens
    // z.dfm, closes its error message and answers N.
    const char* const clearings[] = {"F3 End Up Enter F4 A", "F3 End Enter Enter N"};  // the latter read in half
    for (const char* clearing : clearings) {
        SCOPED_TRACE(clearing);
        run(std::string("tap ") + clearing);
        ASSERT_THAT(run.screen(), HasSubstr("[NONAME"));
        // Written straight into the pattern, which does not mark the song as changed. With
        // edit_first_note the next round would meet a question after F3 that its script does not
        // answer.
        event_at(1, 0).note = 11;
        for (const char* key : {"Shift+F2", "F2"}) {
            run(std::string("tap ") + key);
            EXPECT_THAT(run.screen(), AllOf(HasSubstr(" SAVE FiLE "), Not(HasSubstr(".q9m")), Not(HasSubstr(".dfm"))));
            run("tap Esc");
        }
        EXPECT_EQ(first_note_in("song.q9m"), 10);
    }
}

TEST_F(Save, AFailureKeepsTheOldFileAndLeavesTheSongChanged) {
    run.files.write("song.q9m", module_with(10));
    open_last();
    edit_first_note(11);

    rlimit before;
    getrlimit(RLIMIT_FSIZE, &before);
    // Lowers just the soft limit to 50 bytes, which the song does not fit into. The hard limit
    // stays, so the old value can be restored right after the save, before anything else has to be
    // written.
    const rlimit tiny{50, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tiny);
    run("tap Shift+F2");
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_THAT(run.screen(), HasSubstr("DiSK FULL?"));
    EXPECT_THAT(run.screen(), Not(HasSubstr("COMPRESSiNG")));
    run("tap Enter");

    // The folder does not exist, so this save fails at another point than the first. Neither
    // failure may leave a stray file, change the song's name or count as a save.
    save_as("nowhere/other");
    EXPECT_THAT(run.screen(), testing::AllOf(HasSubstr(" Q9M SAVER "), HasSubstr("DiSK ERROR?")));
    EXPECT_THAT(run.files.names(), ElementsAre("song.q9m"));
    EXPECT_EQ(first_note_in("song.q9m"), 10);
    EXPECT_EQ(workspace::module_name, "song.q9m");
    EXPECT_FALSE(song_untouched);
}

TEST_F(Save, TuningTheTimerMeanwhileLeavesTheSongChanged) {
    // No key can be timed to fall into the compression, so the refreshes of its window do the tuning.
    const base::ScopedValue hook(engine::bpm_display_hook);
    engine::bpm_display_hook = [] {
        // One more than the value being saved, so the file and the live setting differ once the
        // save is done. The song must then still count as changed, or this tuning could be lost
        // without a question.
        engine::timer_rate_shift = songdata.tempo_finetune + 1;
        engine::idle_refresh_done = false;  // the next is due at once, as compressing takes no time here
    };
    edit_first_note(10);
    save_as("tune");
    EXPECT_EQ(first_note_in("tune.q9m"), 10);
    EXPECT_FALSE(song_untouched);
}

TEST_F(Save, GivingUpWritesNothingAndChangesNoPath) {
    module_path = "tune.rad";
    instrument_path = "lead.sbi";
    run("tap F2");
    EXPECT_THAT(run.screen(), HasSubstr("tune.q9m"));
    // Tab goes to the selector, and Esc there leads back to the name window and not out of the
    // save.
    run("tap Tab Esc");
    EXPECT_THAT(run.screen(), HasSubstr(" SAVE FiLE "));
    // An empty name counts as giving up, so Enter on it closes the window and writes nothing.
    run("tap Esc F2 Ctrl+Y Enter");
    EXPECT_THAT(run.screen(), Not(HasSubstr(" SAVE FiLE ")));
    EXPECT_THAT(run.files.names(), ElementsAre());
    EXPECT_EQ(module_path, "tune.rad");

    // The tiny copy takes its name from tune.rad, and the instrument's path is no part of a song
    // save.
    run("tap Ctrl+F2 Enter");
    EXPECT_THAT(run.files.names(), ElementsAre("tune.q9t"));
    EXPECT_EQ(instrument_path, "lead.sbi");
}

TEST_F(Save, TabTakesTheNameFromTheSelector) {
    run.files.write("Old.q9m", module_with(10));
    edit_first_note(11);
    // Tab opens the selector, End and Enter pick Old.q9m there, and O confirms that it may be
    // replaced.
    run("tap F2 Tab End Enter O");
    EXPECT_EQ(first_note_in("Old.q9m"), 11);
}

TEST_F(Save, PartsOfASongGoToTheirDefaultPlacesAndLeaveItChanged) {
    run.files.write("Banks/other", "");
    // Only these two formats get a default folder. Their files are looked for under Banks below,
    // and the pattern and the single instrument in the working directory.
    config.q9b_default_path = config.q9f_default_path = "Banks/";
    module_path = "tune.q9m";
    songdata.instruments[2] = drive::kOrgan;
    event_at(3, 5, 1).note = 20;
    song_untouched = false;

    run("tap Ctrl+P Down F2 Enter Esc");
    EXPECT_EQ(formats::read_q9p(run.files.read("tune.q9p"))->events[3][5].note, 20);

    // Down selects instrument 2, and the four keys save it alone in two formats, then the bank,
    // then the bank with macros under a typed name. The last Enter stays down so that the progress
    // window can still be read.
    run("tap Ctrl+I Down F2 Enter Shift+F2 Enter Alt+F2 Enter Ctrl+F2\n type all\n down Enter");
    EXPECT_THAT(run.screen(), testing::ContainsRegex("COMPRESSiNG iNSTRUMENT BANK DATA... *100%"));
    const auto is_organ = [](const engine::tZENKOVRA_INS& instrument) {
        return base::blocks_equal(base::bytes_of(instrument), base::bytes_of(drive::kOrgan));
    };
    EXPECT_TRUE(is_organ(formats::read_q9i(run.files.read("instr002.q9i"))->first.instrument));
    EXPECT_TRUE(is_organ(formats::read_q9f(run.files.read("Banks/instr002.q9f"))->first.instrument));
    EXPECT_TRUE(is_organ((*formats::read_q9b(run.files.read("Banks/instr002.q9b"), songdata))->instruments[2]));
    EXPECT_TRUE(is_organ((*formats::read_q9w(run.files.read("all.q9w"), songdata))->instruments[2]));
    // Parts of a song in files of their own do not make the song itself saved, so leaving it must
    // still ask.
    EXPECT_FALSE(song_untouched);
}

}  // namespace
}  // namespace tools::test
