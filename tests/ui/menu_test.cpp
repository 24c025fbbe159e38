/*
 * Checks list menus: how keys move the bar and the page, how items are coloured, and how items are
 * edited in place. The menus run inside a UiRun; their hooks write to variables of the test, which
 * reads them after the keys are handled. Items and pages count from 1, and a page is named by its
 * first visible item. An item "-" is a separator, and ~ encloses a hotkey.
 */
#include "ui/menu.hpp"

#include "ui/ui_run.hpp"

namespace ui {
namespace {

using testing::ElementsAre;

std::vector<std::string> numbered(int count) {
    std::vector<std::string> items;
    for (int i = 1; i <= count; ++i) items.push_back("item " + std::to_string(i));
    return items;
}

TEST(Menu, KeysMoveTheBarAndThePage) {
    // Items 2, 5 and 6 can take the bar by default, so Down from 2 skips to 5, and a start at 7
    // wraps round to 2.
    const std::vector<std::string> gaps{"-", "~a~", "-", "-", "~b~", "~c~", "-"};
    const struct {
        std::vector<std::string> items;
        tMENU_SETTING setting;
        std::string keys;
        int item, page;
    } cases[] = {
        {numbered(40), {.lines = 10, .start = 25}, "Up Esc", 24, 16},
        {numbered(40), {.lines = 10, .start = 99}, "Down Enter", 1, 1},
        {numbered(40), {.lines = 10, .cycle_moves = false}, "Up PgDn PgDn Shift+Down Enter", 19, 10},
        {numbered(3), {.lines = 10}, "Up Enter", 3, 1},
        {numbered(40), {.lines = 10, .topic = {"a", "b", "c"}}, "End Enter", 40, 34},
        {numbered(40), {.lines = 20, .start = 30, .anchor_item = 12}, "PgUp Enter", 12, 11},
        {numbered(40), {.lines = 20, .start = 30, .anchor_item = 12}, "Home Home End Enter", 12, 1},
        {gaps, {}, "Down Enter", 5, 1},
        {gaps, {.start = 7}, "Enter", 2, 1},
        {gaps, {.lines = 3}, "Up Enter", 6, 5},
        {gaps, {.lines = 3}, "Shift+C", 6, 4},
        {gaps, {.selectable = Selectable::unmarked}, "Down Enter", 3, 1},
        {gaps, {.selectable = Selectable::all}, "B Down Enter", 2, 1},
    };
    // Taken by copy because the setting is completed below.
    for (auto menu : cases) {
        SCOPED_TRACE(menu.keys);
        MenuResult result;
        int page = 0;
        menu.setting.len = 10;
        menu.setting.ext_proc = [&](ListMenu& list, Key) { page = list.curr_page(); };
        UiRun run([&] { result = Menu(menu.items, menu.setting); });
        run("tap " + menu.keys);
        EXPECT_EQ(result.item, menu.item);
        EXPECT_EQ(page, menu.page);
    }
    // An empty menu returns 0 without waiting for a key, so it needs no running interface.
    EXPECT_EQ(Menu({}, {}).item, 0);
}

TEST(Menu, DrawsHeaderBarAndDescriptions) {
    UiRun run([] {
        Menu({"~A~|bcd ", "plain", "~E~|f"}, {.len = 8,
                                              .lines = 5,
                                              .position = Point{10, 5},
                                              .context = "ctx",
                                              .topic = {"head"},
                                              .descr = {"d1", "d2", "d3"},
                                              .descr_len = 2,
                                              .topic_chars = base::tCHARSET{}.with("|")});
    });
    EXPECT_EQ(run.cell(11, 6), (Cell{'h', 0x4D}));
    // The description takes the last 2 of the 8 inner columns, right after the six characters of
    // the item.
    EXPECT_EQ(run.text(10, 7, 9),
              "\xBA"
              "A|bcd d1");
    EXPECT_EQ(run.cell(11, 7).attribute, 0x74);
    EXPECT_EQ(run.cell(12, 7).attribute, 0x7D);
    // An item without a hotkey cannot be selected and has a colour of its own.
    EXPECT_EQ(run.cell(11, 8).attribute, 0x45);
    EXPECT_EQ(run.cell(11, 9).attribute, 0x4E);
    EXPECT_EQ(run.text(15, 11, 5),
              "\xCD"
              "ctx\xBC");
}

TEST(Menu, AFixedBarCoversOnlyItsColumns) {
    UiRun run([] { Menu({"a~B~cdef"}, {.len = 8, .position = Point{1, 1}, .fixed_len = 3}); });
    std::vector<int> attrs;
    for (int x = 2; x <= 5; ++x) attrs.push_back(run.cell(x, 2).attribute);
    // The bar covers a, B and c, with the hotkey in its own colour; the d has the normal colour
    // again.
    EXPECT_THAT(attrs, ElementsAre(0x70, 0x74, 0x70, 0x4F));
}

TEST(Menu, EditsBehindThePrefixWhileTheHooksRun) {
    std::vector<std::string> edits;
    KeyList keys;
    int refreshes = 0;
    UiRun run([&] {
        Menu(numbered(3), {.len = 12,
                           .position = Point{1, 1},
                           .edit_contents = [&](int item, auto& text) { edits.push_back(std::to_string(item) + text); },
                           .edit_pos = 5,
                           .ext_proc = [&](ListMenu&, Key key) { keys.push_back(key); },
                           .realtime_ext_proc = [&](const ListMenu&) { ++refreshes; }});
    });
    // Esc leaves the first item unchanged and reports no edit. The second Enter leaves the editor
    // open, so the refreshes counted from here on happen during editing.
    run("tap Enter X Esc Down Enter");
    refreshes = 0;
    run("type a~`bcdefgh\n tap Enter");
    EXPECT_GT(refreshes, 0);
    EXPECT_EQ(run.text(2, 2, 7), "item 1 ");
    // The five characters of the prefix stay, ~ and the backquote are refused, and six letters
    // fill the field, so g and h are dropped.
    EXPECT_EQ(run.text(2, 3, 12), "item abcdef ");
    run("tap Esc");
    EXPECT_THAT(edits, ElementsAre("2item abcdef"));
    // The menu hook sees a first call without a key and then the menu's own keys; those typed in
    // the editor do not reach it.
    EXPECT_THAT(keys, ElementsAre(kNoKey, kEnter, kDown, kEnter, kEsc));
}

TEST(Menu, TwoListsKeepTheirOwnBars) {
    tMENU_SETTING setting = side_by_side_setting();
    setting.len = 10;
    ListMenu left(numbered(9), setting);
    ListMenu right(numbered(9), setting);
    UiRun run([&] {
        for (;;) {
            left.run();
            right.run();
        }
    });
    // Down puts the left bar on 2, Tab changes to the right list, End goes to 9, Left changes
    // back, and Down continues from 2 to 3.
    run("tap Down Tab End Left Down");
    EXPECT_EQ(left.curr_pos(), 3);
    EXPECT_EQ(right.curr_pos(), 9);
}

}  // namespace
}  // namespace ui
