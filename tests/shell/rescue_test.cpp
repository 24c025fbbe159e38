#include "shell/rescue.hpp"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <optional>

#include "drive/file_access.hpp"
#include "drive/tracker.hpp"
#include "formats/module.hpp"
#include "platform/headless/headless.hpp"
#include "platform/host.hpp"
#include "tools/files/song_files.hpp"
#include "workspace/file_state.hpp"

namespace shell {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Rescue : public testing::Test {
protected:
    // A note on the first line, saved as music/demo.q9m, and one on the second line that is not.
    void save_and_change() {
        tracker.files.write("music/.keep", "");
        tracker("tap Z F2\n type music/demo\n tap Enter");
        ASSERT_TRUE(engine::song_untouched);
        tracker("tap Z");
        ASSERT_FALSE(engine::song_untouched);
    }

    // The notes on the first two lines of track 1, or nothing if the file is no module.
    std::vector<int> notes_in(const std::string& name) const {
        const auto song = engine::make_empty_song();
        if (!formats::read_q9m(tracker.files.read(name), {}, *song).ok()) return {};
        return {song->patterns[0][1][0].note, song->patterns[0][1][1].note};
    }

    drive::Tracker tracker;
};

TEST_F(Rescue, WritesBesideTheSongsFileUnderAFreeNameAndLeavesTheSongAsItWas) {
    save_and_change();
    tracker.files.write("music/demo.rescued.q9m", "earlier");
    const std::string expected = tracker.files.path("music/demo.rescued-2.q9m");

    EXPECT_EQ(write_rescue_copy(), expected);
    EXPECT_THAT(tracker.console(), testing::EndsWith("\nUnsaved changes rescued to " + expected + '\n'));
    EXPECT_THAT(notes_in("music/demo.rescued-2.q9m"), ElementsAre(37, 37));
    EXPECT_THAT(notes_in("music/demo.q9m"), ElementsAre(37, 0));
    EXPECT_EQ(tracker.files.read("music/demo.rescued.q9m"),
              std::vector<std::uint8_t>({'e', 'a', 'r', 'l', 'i', 'e', 'r'}));

    EXPECT_FALSE(engine::song_untouched);
    EXPECT_EQ(tools::newest_song_file(), "music/demo.q9m");
    EXPECT_EQ(workspace::module_name, "demo.q9m");
}

// A name that would set the terminal's title, clear its screen and write a line of its own.
constexpr std::string_view kHostileSong = "evil\x1B]0;PWNED\a\x1B[2J\nThe unsaved changes could not be rescued.q9m";
constexpr std::string_view kHostileCopy =
    "evil\x1B]0;PWNED\a\x1B[2J\nThe unsaved changes could not be rescued.rescued.q9m";
constexpr std::string_view kHostileCopyShown =
    "evil?]0;PWNED??[2J?The unsaved changes could not be rescued.rescued.q9m";

// Loaded from the file selector, where it is the only file, and changed.
void load_and_change(drive::Tracker& tracker, std::string_view name) {
    tracker.files.write(name, formats::write_q9m(engine::make_empty_song()->data, {}));
    tracker("tap F3 End Enter Z");
    ASSERT_EQ(tools::newest_song_file(), tracker.files.path(name));
    ASSERT_FALSE(engine::song_untouched);
}

TEST_F(Rescue, NamesTheCopyOnOneLineThatSendsTheTerminalNoCommand) {
    load_and_change(tracker, kHostileSong);
    EXPECT_EQ(write_rescue_copy(), tracker.files.path(kHostileCopy));
    EXPECT_THAT(notes_in(std::string(kHostileCopy)), ElementsAre(37, 0));
    // From the line's start, over what Ctrl+C has left on it.
    EXPECT_THAT(tracker.console_bytes(),
                testing::EndsWith("\rUnsaved changes rescued to " + tracker.files.path(kHostileCopyShown) + '\n'));
}

TEST_F(Rescue, IsNoMoreOpenToOthersThanTheSongsFile) {
    save_and_change();
    chmod(tracker.files.path("music/demo.q9m").c_str(), 0600);
    const auto path = write_rescue_copy();
    ASSERT_TRUE(path);
    struct stat copy {};
    ASSERT_EQ(stat(path->c_str(), &copy), 0);
    EXPECT_EQ(copy.st_mode & 0777, 0600);
}

TEST_F(Rescue, CarriesTheAccessListAndTheAttributesOfTheSongsFile) {
    tracker.files.write("demo.q9m", formats::write_q9m(engine::make_empty_song()->data, {}));
    if (const std::string why = drive::share_with_a_note("demo.q9m"); !why.empty()) GTEST_SKIP() << why;
    const drive::Carried shared = drive::carried_by("demo.q9m");
    ASSERT_TRUE(shared.attributes.contains(drive::kAccessList) && shared.attributes.contains("user.note"));
    tracker("tap F3 End Enter Z");
    ASSERT_EQ(tools::newest_song_file(), tracker.files.path("demo.q9m"));

    const auto path = write_rescue_copy();
    ASSERT_TRUE(path);
    EXPECT_EQ(drive::carried_by(*path), shared);
}

// A private song, loaded or saved so, whose file or directory has gone since.
TEST_F(Rescue, OfAPrivateSongIsPrivateWhereItsFileIsGone) {
    tracker.files.write("demo.q9m", formats::write_q9m(engine::make_empty_song()->data, {}));
    chmod("demo.q9m", 0600);
    tracker("tap F3 End Enter Z");
    ASSERT_EQ(std::rename("demo.q9m", "moved.q9m"), 0);
    auto path = write_rescue_copy();
    ASSERT_EQ(path, tracker.files.path("demo.rescued.q9m"));
    EXPECT_EQ(drive::carried_by(*path), (drive::Carried{.permissions = 0600}));

    const mode_t mask = umask(077);
    save_and_change();
    umask(mask);
    tracker.files.remove("music");
    path = write_rescue_copy();
    ASSERT_EQ(path, tracker.files.path("demo.rescued-2.q9m"));
    EXPECT_EQ(drive::carried_by(*path), (drive::Carried{.permissions = 0600}));
}

TEST_F(Rescue, GoesHomeWhereTheSongsDirectoryTakesNoFile) {
    save_and_change();
    tracker.files.remove("music");
    EXPECT_EQ(write_rescue_copy(), tracker.files.path("demo.rescued.q9m"));
    EXPECT_THAT(notes_in("demo.rescued.q9m"), ElementsAre(37, 37));
}

TEST_F(Rescue, OfASongWithoutAFileGoesToTheWorkingDirectory) {
    tracker("tap Z");
    EXPECT_EQ(write_rescue_copy(), tracker.files.path("noname.rescued.q9m"));
    EXPECT_THAT(tracker.files.names(), ElementsAre("noname.rescued.q9m"));
}

TEST_F(Rescue, WritesNothingForASongWithoutUnsavedChanges) {
    EXPECT_EQ(write_rescue_copy(), std::nullopt);
    save_and_change();
    tracker("tap Ctrl+Z");  // the note is taken back, but the song is not as it was saved
    tracker("tap Shift+F2");
    EXPECT_EQ(write_rescue_copy(), std::nullopt);
    EXPECT_THAT(tracker.files.names(), ElementsAre("music"));
    EXPECT_THAT(tracker.console(), Not(HasSubstr("rescued")));
}

// As some shells and batch systems set it.
TEST_F(Rescue, BeyondALimitOnFileSizesIsSaidToBeLostAndLeavesNothing) {
    save_and_change();
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit tiny{100, before.rlim_max};  // below the size of even an empty song
    setrlimit(RLIMIT_FSIZE, &tiny);
    EXPECT_EQ(write_rescue_copy(), std::nullopt);
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_EQ(tracker.errors(),
              "The unsaved changes could not be rescued: the disk is full, or the copy is larger than a limit on files "
              "allows.\n");
    EXPECT_THAT(tracker.files.names(), ElementsAre("music"));
    EXPECT_THAT(notes_in("music/demo.q9m"), ElementsAre(37, 0));
}

// The status box learns of what a window changed only as it closes.
TEST_F(Rescue, SeesWhatAWindowThatIsStillOpenHasChanged) {
    tracker("tap Ctrl+F\n type A title\n tap Tab");
    ASSERT_TRUE(engine::song_untouched);
    EXPECT_TRUE(song_has_unsaved_changes());
    tracker("tap Esc");
    EXPECT_FALSE(engine::song_untouched);
}

// The headless machine, but for an end whose time runs out as the processor is taken back after a wait for the disk:
// the first time that the song's file is, or is not yet, a new one.
class EndDuringASave final : public platform::Host {
public:
    EndDuringASave(std::string song_file, bool once_replaced)
        : song_file_(std::move(song_file)), old_inode_(inode()), once_replaced_(once_replaced) {}

    void acquire_processor() override {
        if (once_replaced_ != (inode() != old_inode_)) return;
        raise(SIGTERM);
        raise(SIGALRM);  // the time is up
    }

    platform::Samples now() override { return headless().now(); }
    void sleep_until(platform::Samples time) override { headless().sleep_until(time); }
    platform::FreeMemory free_memory() override { return headless().free_memory(); }
    std::uint32_t random_seed() override { return headless().random_seed(); }
    std::string sound_failure() override { return headless().sound_failure(); }
    void chip_written(const platform::ChipWrite& write) override { headless().chip_written(write); }
    std::optional<platform::Size> desktop_size() override { return headless().desktop_size(); }
    bool mouse_present() override { return headless().mouse_present(); }
    std::optional<int> terminal_columns() override { return headless().terminal_columns(); }
    void write_output(std::string_view bytes) override { headless().write_output(bytes); }
    void write_error(std::string_view bytes) override { headless().write_error(bytes); }

private:
    static Host& headless() { return platform::headless::back_end(); }

    // From the system itself: the program's own file functions release the processor, and would call back here.
    ino_t inode() const {
        struct stat status {};
        return stat(song_file_.c_str(), &status) == 0 ? status.st_ino : 0;
    }

    std::string song_file_;
    ino_t old_inode_;
    bool once_replaced_;
};

// Shift+F2 on a changed song, and an end from outside whose time runs out during the save: before the song's file is
// replaced, the changes are lost and said to be; once it has been, they are in it, and nothing says otherwise.
TEST(RescueDuringASave, SaysThatTheChangesWereLostOnlyWhereTheSongsFileLacksThem) {
    struct Case {
        bool once_replaced;
        std::vector<int> notes;
        std::string said;
    };
    const std::string lost =
        "^The unsaved changes could not be rescued: the time to end ran out before the copy was written.\n$";
    const Case cases[] = {{false, {37, 0}, lost}, {true, {37, 37}, "^$"}};
    for (const Case& c : cases) {
        const drive::TempDirectory outside;
        EXPECT_EXIT(
            {
                setenv("TMPDIR", outside.path().c_str(), /*replace=*/1);  // so that it goes with the test's
                drive::Tracker tracker;
                tracker("tap Z F2\n type " + outside.path("demo") + "\n tap Enter\n tap Z");
                static std::optional<EndDuringASave> end;
                end.emplace(outside.path("demo.q9m"), c.once_replaced);
                platform::plug_in(&*end);
                tracker("tap Shift+F2");
                std::_Exit(3);
            },
            testing::KilledBySignal(SIGTERM), c.said)
            << "once replaced: " << c.once_replaced;
        const auto song = engine::make_empty_song();
        ASSERT_TRUE(formats::read_q9m(outside.read("demo.q9m"), {}, *song).ok());
        EXPECT_EQ(std::vector<int>({song->patterns[0][1][0].note, song->patterns[0][1][1].note}), c.notes);
        EXPECT_THAT(outside.names(), testing::Each(Not(testing::StartsWith(".saving-"))));
    }
}

// An end whose time runs out once the copy has its name says where the changes went, from the signal handler; the name
// reaches the console harmless there too.
TEST(RescueDuringASave, ThatIsCutShortOnceTheCopyHasItsNameNamesItHarmlessly) {
    const drive::TempDirectory outside;
    const std::string output = outside.path("output");
    EXPECT_EXIT(
        {
            setenv("TMPDIR", outside.path().c_str(), /*replace=*/1);  // so that it goes with the test's
            drive::Tracker tracker;
            load_and_change(tracker, kHostileSong);
            // The line is written to the real standard output, which is no terminal here.
            dup2(open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600), STDOUT_FILENO);
            static std::optional<EndDuringASave> end;
            end.emplace(tracker.files.path(kHostileCopy), /*once_replaced=*/true);
            platform::plug_in(&*end);
            write_rescue_copy();
            std::_Exit(3);
        },
        testing::KilledBySignal(SIGTERM), "^$");
    const std::vector<std::uint8_t> bytes = outside.read("output");
    const std::string said(bytes.begin(), bytes.end());
    EXPECT_THAT(said, testing::StartsWith("Unsaved changes rescued to /"));
    EXPECT_THAT(said, testing::EndsWith("/" + std::string(kHostileCopyShown) + '\n'));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
}

TEST(RescueName, IsTheSongsNameWithATakenNumberOnlyAfterTheFirst) {
    EXPECT_EQ(rescue_name("/music/demo.q9m", 1), "demo.rescued.q9m");
    EXPECT_EQ(rescue_name("/music/demo.q9m", 2), "demo.rescued-2.q9m");
    EXPECT_EQ(rescue_name("song.v2.rad", 10), "song.v2.rescued-10.q9m");
    EXPECT_EQ(rescue_name("", 1), "noname.rescued.q9m");
    EXPECT_EQ(rescue_name("/music/.q9m", 1), "noname.rescued.q9m");

    // Cut to a name that the disk takes, and not inside a character.
    std::string long_name;
    for (int i = 0; i < 130; ++i) long_name += "\xC3\xA9";
    const std::string name = rescue_name("/music/" + long_name + ".q9m", 2);
    EXPECT_EQ(name, long_name.substr(0, 240) + ".rescued-2.q9m");
}

}  // namespace
}  // namespace shell
