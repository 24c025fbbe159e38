/*
 * Feeds small made-up manuals to the viewer in a driven run, presses keys and reads the result
 * back from the screen. The body of each run starts the screen and keyboard before it shows the
 * manual, and the run ends once the viewer closes.
 */
#include "workspace/help.hpp"

#include <gmock/gmock.h>

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "drive/run.hpp"
#include "ui/display.hpp"
#include "ui/keyboard.hpp"

namespace {

constexpr int kLeft = 8, kTop = 3, kBottomLine = 29;

class HelpViewer : public drive::Run {
public:
    HelpViewer(const std::string& manual, const std::string& topic)
        : Run([=] {
              ASSERT_TRUE(ui::set_screen_mode());
              ui::keyboard_init();
              workspace::show_manual(manual, topic);
          }) {}

    std::string line(int row) const { return base::TrimRightMin(text(kLeft, kTop + row, 74), 1); }
    std::string indicator() const { return text(79, kBottomLine, 4); }
};

// "a1" to "a60" under the topic a, then "b1" and "b2" under b.
std::string two_topics() {
    std::string text = "@topic:a\n";
    for (int i = 1; i <= 60; ++i) text += 'a' + std::to_string(i) + '\n';
    return text + "@topic:b\nb1\nb2\n";
}

TEST(Help, OpensEvenTheLastTopicAtItsStartAndScrollsWithinTheText) {
    HelpViewer viewer(two_topics(), "b");
    // The text has 62 lines and 26 fit, so a37 is the last regular top line. Opening at b puts b1
    // on top, past that limit, and Down must not pull it back. Paging moves 25 lines: a1 to a26,
    // then a51 is held to a37, and PgUp goes to a12.
    const struct {
        const char *keys, *top, *indicator;
    } steps[] = {
        {"Down PgDn", "b1", "[\x18-]"}, {"Up", "a60", "[\x18-]"},   {"Home Up", "a1", "[-\x19]"},
        {"PgDn", "a26", "[\x18\x19]"},  {"PgDn", "a37", "[\x18-]"}, {"PgUp", "a12", "[\x18\x19]"},
        {"End", "a37", "[\x18-]"},
    };
    for (const auto& [keys, top, indicator] : steps) {
        viewer(std::string("tap ") + keys);
        EXPECT_EQ(viewer.line(0), top) << keys;
        EXPECT_EQ(viewer.indicator(), indicator) << keys;
    }
    EXPECT_EQ(viewer.line(25), "b2");
    viewer("tap Enter");
    EXPECT_TRUE(viewer.ended());
}

TEST(Help, OpensAtTheEndForAnUnknownTopic) { EXPECT_EQ(HelpViewer(two_topics(), "c").line(25), "b2"); }

TEST(Help, ObeysPlaceholdersEscapesAndTags) {
    base::config.use_h_for_b = true;
    const HelpViewer viewer(
        "@topic:a\n@input:key_comment\n@input:unknown\n@input:shift_f5\n"
        "~key~ `@@~ z\n@@attr:1E,00,2F@@a~b~`c`\n@@spec_attr:01@@`x`\n",
        "a");
    const auto attribute = [&](int column, int row) { return viewer.cell(kLeft + column, kTop + row).attribute; };

    // The unknown placeholder takes up no row, so shift_f5 follows right below the key comment. H
    // stands for B because of use_h_for_b.
    EXPECT_EQ(viewer.line(0), "  C   D   E   F   G   A   H   C   D   E   F   G   A   H   C   D   E");
    EXPECT_EQ(viewer.line(1), "[Shift] F5               @F5 with no Trace");
    EXPECT_EQ(viewer.line(2), "key ~ z");
    EXPECT_EQ(attribute(4, 2), 0x4C);
    EXPECT_EQ(viewer.line(3), "abc");
    // Code 00 does not set attribute 0: b shows 0x4F, while a and c take the given codes.
    EXPECT_THAT((std::array{attribute(0, 3), attribute(1, 3), attribute(2, 3)}),
                testing::ElementsAre(0x1E, 0x4F, 0x2F));
    EXPECT_EQ(viewer.cell(kLeft, kTop + 4), (platform::TextCell{'x', 0xD0}));
}

}  // namespace
