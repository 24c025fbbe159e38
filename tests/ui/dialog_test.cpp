/*
 * Runs dialogs inside a UiRun, sends them keys, and checks both the screen cells and the returned
 * result. In the texts a $ ends a line or a button, and a pair of ~ encloses the highlighted
 * hotkey.
 */
#include "ui/dialog.hpp"

#include "ui/ui_run.hpp"

namespace ui {
namespace {

using testing::HasSubstr;

TEST(Dialog, IsCentredAndLeavesNothingBehind) {
    DialogResult result;
    UiRun run([&] {
        ShowStr(1, 1, std::string(90 * 40, '.'), 0x1F);
        result =
            Dialog("ERROR READiNG DATA - DiSK ERROR?$LOADiNG STOPPED$", "~O~KAY$", " LOADER ", 1, {.context = "~a~b"});
    });
    // The longer line has 32 characters; a space and a frame column on both sides make the box 36
    // wide, columns 27 to 62.
    EXPECT_EQ(run.cell(27, 13), (Cell{glyph::kDoubleTopLeft, 0x4F}));
    EXPECT_EQ(run.cell(62, 17), (Cell{glyph::kDoubleBottomRight, 0x4F}));
    // The shadow recolours the dot right of the box but keeps its character; the one below the
    // left edge is outside it.
    EXPECT_EQ(run.cell(64, 18), (Cell{'.', 0x07}));
    EXPECT_EQ(run.cell(28, 18), (Cell{'.', 0x1F}));
    EXPECT_EQ(run.text(37, 15, 15), "LOADiNG STOPPED");
    EXPECT_EQ(run.cell(43, 16), (Cell{'O', 0x74}));
    EXPECT_EQ(run.text(60, 17, 2), "ab");

    run("tap O");
    EXPECT_TRUE(result.chose(1));
    EXPECT_EQ(run.cell(27, 13), (Cell{'.', 0x1F}));
}

TEST(Dialog, ALineThatIsTooLongLosesItsMiddle) {
    UiRun run([] { show_message("FiLE " + std::string(200, 'x') + ".Q9M$", ""); });
    EXPECT_THAT(run.row(15), testing::ContainsRegex("║ FiLE x+\\.\\.\\.x+\\.Q9M ║"));
}

// The brackets count as buttons 2 and 5 but are skipped unless all_enabled is set. In the last
// case End goes to 5, three Lefts to 2, and Tab closes the dialog there.
TEST(Dialog, KeysMoveTheFocus) {
    const struct {
        int start;
        std::string keys;
        int button;
        tDIALOG_SETTING setting;
    } cases[] = {
        {0, "Enter", 1},
        {9, "Enter", 4},
        {1, "Shift+K", 4},
        {1, "Right Esc", 3},
        {1, "Left Enter", 4},
        {1, "Left Enter", 1, {.cycle_moves = false}},
        {4, "Right Enter", 1, {.cycle_moves = false}},
        {3, "End Home Shift+Right Enter", 1},
        {1, "End Left Left Left Tab", 2, {.all_enabled = true, .terminate_keys = {kTab}}},
    };
    for (const auto& dialog : cases) {
        SCOPED_TRACE(dialog.keys);
        DialogResult result;
        UiRun run([&] { result = Dialog("?$", "~E~RASE$[$~S~KiP$S~K~iP ALL$]$", "", dialog.start, dialog.setting); });
        run("tap " + dialog.keys);
        EXPECT_TRUE(run.ended());
        EXPECT_EQ(result.button, dialog.button);
    }
}

TEST(Dialog, TheInputFieldSpansTheBoxAndOnlyEnterTakesItsText) {
    std::vector<std::string> texts;
    UiRun run([&] {
        for (;;) texts.push_back(InputDialog(std::string(60, 'w') + "$$hidden$", {"old", 5, 50}, "").text);
    });
    EXPECT_THAT(run.screen(), testing::Not(HasSubstr("hidden")));
    EXPECT_EQ(run.cell(15 + 59, 16).attribute, 0x70);
    // Esc gives back the offered "old" and drops the typed "new"; the loop then opens a fresh
    // dialog for the second entry.
    run("type new\n tap Esc\n type a longer one\n tap Enter");
    EXPECT_THAT(texts, testing::ElementsAre("old", "a longer one"));
}

}  // namespace
}  // namespace ui
