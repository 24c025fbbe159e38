// An end from outside whose time runs out at any moment of a save says what the disk holds when it stops: a song under
// its final name is saved, or rescued, and never said to be lost; what is said to be lost is under no name. A file that
// has its final name carries no mark of an unfinished save, and no temporary file is left.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>

#include "drive/temp_directory.hpp"
#include "drive/traced.hpp"
#include "drive/tracker.hpp"
#include "formats/module.hpp"
#include "platform/headless/headless.hpp"
#include "shell/rescue.hpp"
#include "tools/file_commands.hpp"
#include "tools/files/song_files.hpp"
#include "workspace/file_state.hpp"

namespace shell {
namespace {

using testing::Each;
using testing::Not;
using testing::StartsWith;

constexpr std::string_view kLost =
    "The unsaved changes could not be rescued: the time to end ran out before the copy was written.\n";

// The program's console, on the standard output and error of this process, where an end writes its own lines.
class StandardStreams final : public platform::headless::User {
public:
    platform::Samples attend(platform::Samples time) override { return time; }
    void read_output(std::string_view bytes) override {
        std::ignore = write(STDOUT_FILENO, bytes.data(), bytes.size());
    }
    void read_error(std::string_view bytes) override { std::ignore = write(STDERR_FILENO, bytes.data(), bytes.size()); }
};

struct CutShort {
    drive::Fate fate;
    std::string said;  // on its console
};

// The end of a copy of this process whose time to end ran out at that moment of `work`, or where the work was over
// first, once it was. The end was asked for before the work began, and waits for it.
CutShort cut_short_at(int moment, const std::string& console, const std::function<void()>& work) {
    const drive::Traced traced = drive::stopped_after_call(moment, [&] {
        const int descriptor = open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        dup2(descriptor, STDOUT_FILENO);
        dup2(descriptor, STDERR_FILENO);
        static StandardStreams streams;
        platform::headless::set_up({.terminal = false}, &streams);
        rescue_at_an_end(true);
        raise(SIGTERM);
        drive::trace_from_here();
        work();
    });
    if (traced.fate != drive::Fate::stopped) return {traced.fate};
    // The time is up. Where the copy is in the middle of a step of the save, the end waits for the step.
    kill(traced.copy, SIGALRM);
    ptrace(PTRACE_DETACH, traced.copy, nullptr, nullptr);
    int status = 0;
    waitpid(traced.copy, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "at moment " << moment << ": " << status;
    std::ifstream file(console);
    return {traced.fate, std::string(std::istreambuf_iterator<char>(file), {})};
}

class EndDuringASave : public testing::Test {
protected:
    // The song on the disk without the note that the tracker has.
    void SetUp() override {
        tracker("tap F2\n type song\n tap Enter\n tap Z");
        old_song = tracker.files.read("song.q9m");
    }

    void as_left() {
        tracker.files.write("song.q9m", old_song);
        tools::song_saved_to(workspace::module_path, platform::file_identity(workspace::module_path));
    }

    bool has_the_change(const std::string& name) const {
        const auto song = engine::make_empty_song();
        return formats::read_q9m(tracker.files.read(name), {}, *song).ok() && song->patterns[0][1][0].note == 37;
    }

    bool is_marked(const std::string& name) const {
        return getxattr(tracker.files.path(name).c_str(), "user.zenkovra.unfinished", nullptr, 0) >= 0;
    }

    // The old song, whose changes are said to be lost, or the new one, of which nothing is said.
    void expect_said_what_the_song_holds(const std::string& said) const {
        if (tracker.files.read("song.q9m") == old_song) {
            EXPECT_EQ(said, kLost);
        } else {
            EXPECT_TRUE(has_the_change("song.q9m"));
            EXPECT_EQ(said, "");
        }
    }

    // Each moment in turn, until the work is over first.
    void at_every_moment(const std::function<void()>& work, const std::function<void(const std::string& said)>& check) {
        for (int moment = 0;; ++moment) {
            as_left();
            tracker.files.remove("song.rescued.q9m");
            const auto [fate, said] = cut_short_at(moment, console.path("said"), work);
            if (fate == drive::Fate::untraceable) GTEST_SKIP() << "this system does not allow tracing";
            if (fate == drive::Fate::finished) break;
            SCOPED_TRACE("at moment " + std::to_string(moment) + ", said \"" + said + '"');
            check(said);
            EXPECT_THAT(tracker.files.names(), Each(Not(StartsWith(".saving-"))));
            EXPECT_FALSE(is_marked("song.q9m"));
            ++moments;
        }
        EXPECT_GT(moments, 10);
    }

    const drive::TempDirectory console;
    drive::Tracker tracker;
    base::Bytes old_song;
    int moments = 0;
};

void quick_save() {
    workspace::quick_file_command = true;
    tools::FILE_save("q9m");
}

TEST_F(EndDuringASave, OfTheSongSaysThatItsChangesWereLostOnlyWhereItsFileLacksThem) {
    at_every_moment(quick_save, [&](const std::string& said) { expect_said_what_the_song_holds(said); });
}

// A song with another name is saved into itself, after a copy of its old contents, which an end takes away.
TEST_F(EndDuringASave, IntoASongWithAnotherNameSaysWhatItsFileHolds) {
    ASSERT_EQ(link(tracker.files.path("song.q9m").c_str(), tracker.files.path("other").c_str()), 0);
    at_every_moment(quick_save, [&](const std::string& said) {
        EXPECT_EQ(tracker.files.read("other"), tracker.files.read("song.q9m"));
        expect_said_what_the_song_holds(said);
    });
}

TEST_F(EndDuringASave, OfTheRescueCopySaysThatItWasRescuedOnceItHasItsName) {
    const std::string rescued = "song.rescued.q9m";
    at_every_moment([] { write_rescue_copy(); },
                    [&](const std::string& said) {
                        if (std::filesystem::exists(tracker.files.path(rescued))) {
                            EXPECT_TRUE(has_the_change(rescued));
                            EXPECT_FALSE(is_marked(rescued));
                            EXPECT_EQ(said, "Unsaved changes rescued to " + tracker.files.path(rescued) + '\n');
                        } else {
                            EXPECT_EQ(said, kLost);
                        }
                        EXPECT_EQ(tracker.files.read("song.q9m"), old_song);
                    });
}

}  // namespace
}  // namespace shell
