#include "drive/songs.hpp"
#include "platform/host.hpp"
#include "tools/editing/fixture.hpp"

namespace tools::test {
namespace {

using engine::tCHUNK;
using EventQuestions = EditingTool;

// How many events of the song a tool has answered for as the question offered: rewritten, or emptied.
using Counted = bool (*)(const tCHUNK& before, const tCHUNK& now);

int events_counted(const engine::Song& before, Counted counted) {
    int count = 0;
    for (int pattern = 0; pattern < engine::kPatterns; ++pattern) {
        for (int track = 1; track <= engine::kTracks; ++track) {
            for (int line = 0; line < engine::kLines; ++line) {
                count += counted(before.patterns[pattern][track][line], event_at(track, line, pattern));
            }
        }
    }
    return count;
}

// Closing the window at any question but the first is Esc there and at every later one, which neither asks nor
// changes anything more: the quit question comes at once, however many events are still to be asked about.
TEST_F(EventQuestions, AClosedWindowAsksTheQuitQuestionAtOnceFromALaterQuestion) {
    const struct {
        std::string tool, keys, question;
        Counted counted;
    } cases[] = {
        {"replace", "Ctrl+H Tab Home C Minus 4 Tab Space Tab Right Enter R", "FOUND OCCURENCE",
         [](const tCHUNK& before, const tCHUNK& now) { return before != now; }},
        {"transpose", "Ctrl+T F E", "NOTE OVERFLOW",
         [](const tCHUNK& before, const tCHUNK& now) { return before.note != 0 && now.note == 0; }},
    };
    const auto largest = drive::make_song(drive::kLargest);
    for (const auto& c : cases) {
        engine::current_song = *largest;
        run("tap " + c.keys);
        ASSERT_TRUE(run.shows(c.question)) << c.tool << ": the second question";

        platform::request_close();
        run("wait 1000");
        EXPECT_TRUE(run.shows("OOOPS")) << c.tool;
        EXPECT_FALSE(run.shows(c.question)) << c.tool;

        run("tap O");
        EXPECT_FALSE(run.shows("OOOPS")) << c.tool;
        EXPECT_FALSE(run.shows(c.question)) << c.tool;
        EXPECT_TRUE(platform::program_waits_for_key()) << c.tool;
        EXPECT_EQ(events_counted(*largest, c.counted), 1) << c.tool << ": only the answer before the close";
    }
}

}  // namespace
}  // namespace tools::test
