// Files change only inside system calls, so a kill after each call of a save is a kill at every moment that differs
// from the others.
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "base/bytes.hpp"
#include "drive/traced.hpp"
#include "drive/tracker.hpp"
#include "tools/file_commands.hpp"
#include "tools/files/song_files.hpp"
#include "workspace/file_state.hpp"

namespace tools {
namespace {

using drive::Fate;

Fate kill_save_at(int moment) {
    const drive::Traced traced = drive::stopped_after_call(moment, [] {
        drive::trace_from_here();
        workspace::quick_file_command = true;
        FILE_save("q9m");
    });
    if (traced.fate != Fate::stopped) return traced.fate;
    kill(traced.copy, SIGKILL);
    waitpid(traced.copy, nullptr, 0);
    return Fate::stopped;
}

// A song with another name is saved into itself, and a kill in the middle of the write leaves the old contents whole in
// the copy beside it.
TEST(KilledSave, LeavesTheOldFileOrTheNewOneWhole) {
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "with another name" : "with one name");
        drive::Tracker tracker;
        tracker("tap F2\n type song\n tap Enter");
        const base::Bytes old_file = tracker.files.read("song.q9m");
        // As the tracker left it, or else the save would ask first: a link changes the file's change time.
        const auto as_left = [] {
            song_saved_to(workspace::module_path, platform::file_identity(workspace::module_path));
        };
        if (linked) {
            ASSERT_EQ(link(tracker.files.path("song.q9m").c_str(), tracker.files.path("other").c_str()), 0);
        }
        as_left();
        drive::compose_tune();
        tracker("tap Shift+F2");
        const base::Bytes new_file = tracker.files.read("song.q9m");

        const auto in_a_copy = [&] {
            for (const std::string& name : tracker.files.names()) {
                if (name.starts_with(".saving-") && tracker.files.read(name) == old_file) return true;
            }
            return false;
        };
        std::string left;
        Fate fate = Fate::stopped;
        for (int moment = 0; fate == Fate::stopped; ++moment) {
            tracker.files.write("song.q9m", old_file);
            as_left();
            fate = kill_save_at(moment);
            const base::Bytes file = tracker.files.read("song.q9m");
            left += file == old_file ? 'o' : file == new_file ? 'n' : in_a_copy() ? 'c' : '?';
            if (linked) {
                EXPECT_EQ(tracker.files.read("other"), file);
            }
        }
        if (fate == Fate::untraceable) GTEST_SKIP() << "this system does not allow tracing";

        // The last save was left in peace, and cleared away what the killed ones left lying about. A save into the file
        // takes more steps where it clears away a copy, so its moments come in no fixed order.
        EXPECT_THAT(left, testing::MatchesRegex(linked ? "o[onc]*nn" : "o+nn+"));
        EXPECT_THAT(tracker.files.names(), testing::Each(testing::Not(testing::StartsWith(".saving-"))));
    }
}

}  // namespace
}  // namespace tools
