/*
 * Drives the window that reorders tracks and checks where each track's events end up. Every track
 * is marked with its own number, so the list read back names the source of each track. The window
 * remembers things between openings, so the order of the calls matters.
 */
#include "tools/editing/fixture.hpp"

namespace tools::test {
namespace {

class Rearrange : public EditingTool {
protected:
    // Gives each track its own number as a note, works the window, and reads where the numbers went.
    Bytes after(const std::string& keys, int pattern = 0) {
        // Refilled on each call, so only what the window remembers carries over.
        for (int track = 1; track <= engine::kTracks; ++track) {
            for (const int filled : {0, 1, engine::kPatterns - 1}) event_at(track, 63, filled).note = track;
        }
        run("tap Ctrl+X " + keys);
        Bytes sources;
        for (int track = 1; track <= engine::songdata.nm_tracks; ++track) {
            sources.push_back(event_at(track, 63, pattern).note);
        }
        return sources;
    }
};

// In the first case track 1 moves down twice: 1 2 3 4, then 2 1 3 4, then 2 3 1 4.
TEST_F(Rearrange, KeysSwapAndRotate) {
    engine::songdata.nm_tracks = 4;
    const struct {
        std::string keys;
        Bytes sources;
    } cases[] = {
        {"Ctrl+PgDn Ctrl+PgDn Enter", {2, 3, 1, 4}},
        {"Up Ctrl+PgDn Ctrl+PgUp Enter", {1, 2, 4, 3}},
        {"Down Ctrl+Shift+PgDn Enter", {1, 4, 2, 3}},
        {"End Up Ctrl+Shift+PgUp Enter", {2, 3, 1, 4}},
        {"PgDn Down Ctrl+PgUp Ctrl+Shift+PgUp Enter", {1, 2, 3, 4}},
        {"Ctrl+PgDn Esc", {1, 2, 3, 4}},
        {"F1 Esc Left Ctrl+PgDn Down Ctrl+PgDn Enter", {2, 3, 1, 4}},  // goes on from before Esc
    };
    for (const auto& c : cases) EXPECT_EQ(after(c.keys), c.sources) << c.keys;

    EXPECT_EQ(after("Ctrl+PgDn Enter", 1), (Bytes{1, 2, 3, 4}));
    // Tab Left widens the scope beyond the current pattern, and the next call still has it.
    EXPECT_EQ(after("Ctrl+PgDn Tab Left Enter", 1), (Bytes{2, 1, 3, 4}));
    EXPECT_EQ(after("Ctrl+PgDn Enter", engine::kPatterns - 1), (Bytes{2, 1, 3, 4})) << "the last pattern of all";
}

TEST_F(Rearrange, LeavesTheDrumsAndForgetsLostTracks) {
    engine::songdata.nm_tracks = 20;
    after("End Esc");
    engine::percussion_mode = true;
    EXPECT_EQ(after("Ctrl+Shift+PgDn Enter"),
              (Bytes{15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20}));

    after("Ctrl+Shift+PgDn Esc");
    engine::percussion_mode = false;
    engine::songdata.nm_tracks = 3;
    // A kept arrangement would begin with 15, a track that is gone.
    EXPECT_EQ(after("Enter"), (Bytes{1, 2, 3}));
}

}  // namespace
}  // namespace tools::test
