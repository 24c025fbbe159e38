/*
 * Checks what reaches the display: the size and origin of the screen modes, the drawing of cells
 * and cursor, panning and palette fades. Most tests leave the interface waiting for keys in a
 * UiRun while the test body writes cells, waits for a redraw and reads palette indices from the
 * finished picture. A cell is 8 pixels wide and 16 high, and an attribute holds the background in
 * its high digit, so 0x9E is colour 14 on 9.
 */
#include <algorithm>

#include "base/settings.hpp"
#include "ui/cursor.hpp"
#include "ui/renderer.hpp"
#include "ui/ui_run.hpp"

namespace ui {
namespace {

using base::config;
using platform::Size;

// Does not return by itself, which keeps the interface up while a test looks at it.
void wait_for_keys() {
    for (;;) getkey();
}

// Takes zero-based picture coordinates, border included, while ShowStr counts cells from 1: column
// 2 starts at x = 8.
int pixel(int x, int y) { return platform::pixels()[y * Renderer(configured_video_mode()).picture_size().width + x]; }

TEST(ScreenModes, HaveTheirDisplayAndOrigin) {
    constexpr Size kLarge{1920, 1080};
    constexpr Size kSmall{700, 600};
    const struct {
        int screen_mode, comp_text_mode;
        Size desktop, view;
        platform::Point origin;
        int columns, centring_rows;
    } cases[] = {
        {0, 0, kLarge, {720, 640}, {}, 90, 30},         {0, 0, kSmall, {720, 480}, {}, 90, 30},
        {1, 0, kLarge, {960, 800}, {}, 120, 40},        {1, 0, kSmall, {800, 608}, {}, 120, 40},
        {2, 0, kLarge, {1440, 960}, {}, 180, 50},       {2, 0, kSmall, {1024, 768}, {}, 180, 50},
        {3, 0, kLarge, {640, 480}, {}, 90, 30},         {3, 1, kLarge, {640, 400}, {}, 90, 30},
        {3, 2, kLarge, {800, 600}, {40, 60}, 90, 30},   {3, 3, kLarge, {800, 600}, {40, 12}, 90, 36},
        {3, 4, kLarge, {1024, 768}, {32, 16}, 120, 46}, {4, 0, kLarge, {800, 608}, {40, 0}, 90, 38},
        {5, 0, kLarge, {1024, 768}, {32, 0}, 120, 48},
    };
    for (const auto& mode : cases) {
        SCOPED_TRACE(testing::Message() << mode.screen_mode << "/" << mode.comp_text_mode);
        config.screen_mode = mode.screen_mode;
        config.comp_text_mode = mode.comp_text_mode;
        UiRun run(
            [] {
                ShowStr(1, 1, " ", 0x90);
                ShowStr(geometry.scr_columns, geometry.scr_rows, "z", 0x1F);
                wait_for_keys();
            },
            {.desktop = mode.desktop});
        const Renderer renderer(configured_video_mode());
        EXPECT_EQ(renderer.view_size(), mode.view);
        EXPECT_EQ(geometry.hard_maxln, mode.centring_rows);
        // The z was written at scr_columns, so finding it at the expected column shows that the
        // two agree.
        EXPECT_EQ(run.text(mode.columns, geometry.scr_rows, 1), "z");
        const auto pixels = platform::pixels();
        // The blank at 1,1 has background 9, so the first 9 in row order is the top left pixel of
        // the text. For origin {40, 60} its index is 60 picture widths plus 40.
        EXPECT_EQ(std::find(pixels.begin(), pixels.end(), 9) - pixels.begin(),
                  mode.origin.y * renderer.picture_size().width + mode.origin.x);
    }
}

TEST(ScreenModes, FailWithoutADisplay) {
    drive::Run run([] { EXPECT_FALSE(set_screen_mode()); }, {.display = false});
    EXPECT_TRUE(run.ended());
}

TEST(Rendering, FollowsTheCellsAndBlinksTheCursor) {
    UiRun run(wait_for_keys);
    ShowStr(2, 1, "\xDC ", 0x9E);
    SetCursorPos(3, 1);
    ThinCursor();
    run("wait 30");
    EXPECT_EQ(pixel(8, 0), 9);
    EXPECT_EQ(pixel(8, 15), 14);
    EXPECT_EQ(pixel(16, 12), 9);
    EXPECT_EQ(pixel(16, 13), 14);
    for (const int color : {9, 14}) {
        // Puts the blink counter where the next redraws flip the cursor: first it vanishes and
        // background 9 shows, then it returns in 14.
        engine::cursor_blink_counter = 13;
        run("wait 30");
        EXPECT_EQ(pixel(16, 13), color);
    }

    SetCursorPos(3, 2);
    run("wait 30");
    EXPECT_EQ(pixel(16, 13), 9);
}

TEST(Panning, ScrollsInsideTheBorderByKeysAndMouse) {
    config.screen_mode = 3;
    config.comp_text_mode = 2;
    mouse_present = true;
    UiRun run(wait_for_keys);
    ShowStr(1, 10, " ", 0x20);
    ShowStr(1, 11, " ", 0x30);

    run("down Ctrl Tab PgDn\n wait 100\n up PgDn Tab Ctrl");
    // Row 11 now stands at the top, so the view has moved down by 10 rows, and the border above it
    // stays black.
    EXPECT_EQ(pixel(40, 60), 3);
    EXPECT_EQ(pixel(40, 59), 0);

    run.move_mouse({50, -3});
    run("wait 100");
    // Moving up by 3 pixels uncovers the last three lines of row 10 at 60 to 62. The 50 sideways
    // change nothing, as x = 40 still shows column 1.
    EXPECT_EQ(pixel(40, 62), 2);
    EXPECT_EQ(pixel(40, 63), 3);
}

TEST(Fades, RunOnlyInTurn) {
    int steps = 0;
    const auto count = [&] { ++steps; };
    set_text_palette();
    fade_out(4, count);
    fade_in(4, count);
    fade_in(4, count);
    // Three calls of 4 steps could make 12; a total of 4 shows that a fade out of turn takes no
    // step.
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(platform::palette()[14], (platform::Rgb{35, 60, 60}));
    fade_out(4);
    EXPECT_EQ(platform::palette(), platform::Palette{});
}

}  // namespace
}  // namespace ui
