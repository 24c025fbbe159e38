/*
 * Walks the file selector through real temporary directories by key presses and compares the
 * listing, the entry under the bar and the returned path. Labels on screen may be altered or
 * shortened, while the returned path must be the real one. The memory object passes from one
 * selector run to the next and carries the directory and the bar position, so within a test the
 * order of the calls matters. Two tests skip the screen and examine the entries of make_stream.
 */
#include "ui/file_selector.hpp"

#include "base/settings.hpp"
#include "drive/temp_directory.hpp"
#include "platform/files.hpp"
#include "ui/directory_listing.hpp"
#include "ui/ui_run.hpp"

namespace ui {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class FileSelector : public testing::Test {
protected:
    void select() {
        result = Fselect("*.q9m$*.rad$", memory, [this](auto& path, Key) { under_bar = path; });
    }

    // Opens the selector in a fresh interface but with the memory left by earlier calls. The keys
    // must close it, because the result is set when Fselect returns; Esc yields an empty path.
    std::string choose(const std::string& keys) {
        UiRun run([this] { select(); });
        run("tap " + keys);
        EXPECT_TRUE(run.ended()) << keys;
        return result.path;
    }

    drive::TempDirectory folder;
    FselectMemory memory;
    FselectResult result;
    std::string under_bar;
};

TEST_F(FileSelector, ListsDrivesDirectoriesAndMatchingFiles) {
    folder.write("big.Q9M", std::string(1'234'567, 'x'));
    folder.write("A`b~.rad", "123");
    folder.write("zoo/notes.txt", "");
    folder.write("other.txt", "");
    UiRun run([this] { select(); });
    // Row 6 is missing here because it holds the separator between drives and directories.
    const std::pair<int, std::string> lines[] = {
        {4, " /            [DRiVE]             "}, {5, " HOME         [DRiVE]             "},
        {7, " ..                      [UP-DiR] "}, {8, " zoo                        [DiR] "},
        {9, " A_b_.rad                       3 "}, {10, " big.Q9M                1,234,567 "},
    };
    for (const auto& [y, line] : lines) EXPECT_EQ(run.text(28, y, 34), line);
    EXPECT_THAT(run.screen(), HasSubstr(" 2 FiLES FOUND "));
    EXPECT_THAT(run.screen(), Not(HasSubstr("other")));

    run("tap End");
    EXPECT_EQ(under_bar, folder.path("big.Q9M"));
    // The bar has left the files, and for an entry that is not a file the callback gets an empty
    // path.
    run("tap Home");
    EXPECT_EQ(under_bar, "");
}

TEST_F(FileSelector, ShowsRealNamesInAnOrderThatCaseDoesNotDecide) {
    for (const char* name : {"song2.q9m", "Song10.q9m", "UPPER.Q9M", "beta/", "Alpha/", "Été.q9m"}) {
        // A name ending in a slash gets a file x inside it, which brings the directory into being.
        folder.write(std::string("In Mixed Case/") + name + (std::string_view(name).ends_with('/') ? "x" : ""), "");
    }
    memory = {.last_dir = folder.path("In Mixed Case")};
    UiRun run([this] { select(); });
    // By the bytes of the names, in which an accented letter comes after every plain one.
    const char* const lines[] = {" Alpha       ", " beta        ", " Song10.q9m  ",
                                 " song2.q9m   ", " UPPER.Q9M   ", " Ete.q9m     "};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(run.text(28, 8 + i, 13), lines[i]);
    EXPECT_THAT(run.screen(), HasSubstr("Mixed Case ══"));
}

TEST_F(FileSelector, ReturnsRealPaths) {
    for (const std::string name : {"My Long Song (final).Q9M", "Žluťoučký 曲.q9m", "a`b~c$.q9m"}) {
        const std::string path = folder.write("In " + name + "/" + name, "");
        memory = {.last_dir = folder.path("In " + name)};
        EXPECT_EQ(choose("Down Enter"), path);
    }

    std::string deep;
    std::string keys;
    for (int level = 0; level < 10; ++level) {
        // Each level adds 38 characters with its slash, so ten of them make 380 before the file
        // name, and the path must come back whole.
        deep += "A Directory With A Long Name, Level " + std::to_string(level) + "/";
        keys += "Down Enter ";
    }
    const std::string path = folder.write(deep + "Song.q9m", "");
    memory = {};
    EXPECT_EQ(choose(keys + "Down Shift+Enter"), path);
    EXPECT_TRUE(result.shift_held);
}

TEST_F(FileSelector, GoesBackToWhereItWas) {
    folder.write("a/one.q9m", "");
    folder.write("b/one.q9m", "");
    const std::string two = folder.write("b/two.q9m", "");
    // End and Enter open b, Backspace goes up with the bar left on b, so Enter goes in again and
    // End reaches two.q9m. Esc chooses nothing, yet the place is remembered for the next call.
    EXPECT_EQ(choose("End Enter Backspace Enter End Esc"), "");
    EXPECT_EQ(choose("Enter"), two);

    std::string topic;
    help_proc = [&](std::string_view asked) { topic = asked; };
    EXPECT_EQ(choose("F1 Enter"), two);
    EXPECT_EQ(topic, "file_browser");
    EXPECT_EQ(platform::current_directory(), folder.path());

    // Backslash jumps to the root, where Backspace has nowhere further to go.
    choose("Backslash Backspace Esc");
    EXPECT_EQ(memory.last_dir, "/");
    // The second drive, HOME, leads back to b, the directory visited before the root, so End finds
    // two.q9m at once.
    EXPECT_EQ(choose("Home Home Down Enter End Enter"), two);

    base::config.home_dir_path = folder.path("a/");
    EXPECT_EQ(choose("Shift+Backspace End Enter"), folder.path("a/one.q9m"));
    // The path has to be resolved: Backspace then leads from a to the test folder with the bar on
    // a, and Down reaches b.
    base::config.home_dir_path = "b/../a/";
    EXPECT_EQ(choose("Shift+Backspace Backspace Down Enter End Enter"), two);

    memory.last_dir = folder.path("gone");
    choose("Esc");
    EXPECT_EQ(memory.last_dir + "/", folder.path());
}

TEST_F(FileSelector, ADirectoryThatCannotBeReadIsEmpty) {
    std::vector<EntryKind> kinds;
    // The drives and the parent remain, so the user can still get out of such a directory.
    for (const ListingEntry& entry : make_stream(folder.path("gone/"), {"*"}, 20)) kinds.push_back(entry.kind);
    EXPECT_THAT(kinds, ElementsAre(EntryKind::drive, EntryKind::drive, EntryKind::separator, EntryKind::parent));
}

TEST_F(FileSelector, NamesThatLookAlikeAreToldApart) {
    const std::string filler(40, 'x');
    for (const std::string& name : {filler + " take 1 " + filler, filler + " take 2 " + filler}) folder.write(name, "");
    for (const char* name : {"Song", "song", "曲", "歌"}) folder.write(name, "");
    std::vector<std::string> labels;
    for (const ListingEntry& entry : make_stream(folder.path(), {"*"}, 24)) {
        if (entry.kind == EntryKind::file) labels.push_back(entry.label);
    }
    // The long names have 88 characters and get 24, cut so that the differing part stays visible.
    // Both single characters turn into an underscore, and only the numbers tell them apart.
    EXPECT_THAT(labels,
                ElementsAre("Song", "song", "...xx take 1 xxxxxxxx...", "...xx take 2 xxxxxxxx...", "_ #1", "_ #2"));
}

TEST_F(FileSelector, ListsEveryFileOfAHugeDirectory) {
    std::string last;
    // The numbers all have five digits, so the order by name is the order of writing and End lands
    // on the last file written.
    for (int i = 10'000; i < 15'000; ++i) last = folder.write(std::to_string(i) + ".q9m", "");
    EXPECT_EQ(choose("End Enter"), last);
}

}  // namespace
}  // namespace ui
