/*
 * Drives the instrument remap window with key scripts and checks which events it rewrites, what it
 * plays and what it shows. The window remembers its instruments and scope when it closes, so a
 * script can rely on choices made by an earlier one, and the rows of the first table work only in
 * their order.
 */
#include "tools/editing/fixture.hpp"
#include "workspace/editing_state.hpp"

namespace tools::test {
namespace {

using Remap = EditingTool;
using engine::tCHUNK;

TEST_F(Remap, ReachesTheChosenScope) {
    // The new instrument starts at 1, so two Downs make it 3, and Esc does not undo that.
    run("tap Ctrl+R Tab Down Down Esc");
    run(kMarkBlock);
    const struct {
        std::string keys;
        Bytes instruments;
    } cases[] = {
        {"Enter", {3, 3, 3, 1}},
        {"Left Right Enter", {3, 3, 3, 3}},
        {"Right Right Right Esc", {1, 1, 1, 1}},
        {"Tab Enter", {3, 3, 1, 1}},  // the scope outlived Esc
        {"Shift+Tab Home Left Up Enter", {3, 1, 1, 1}},
        {"Esc Down Ctrl+R Enter", {3, 3, 3, 1}},  // the block is gone
        {"Left End Down Enter", {3, 3, 1, 1}},
        {"Left Right Enter", {3, 3, 3, 1}},
    };
    for (const auto& c : cases) {
        // An earlier Enter has turned some probes to 3, and those would no longer match the
        // instrument being replaced.
        set_probes({37, 1, {}});
        event_at(1, 0) = {37, 2, {}};
        run("tap Ctrl+R " + c.keys);
        EXPECT_EQ(probed(&tCHUNK::instrument), c.instruments) << c.keys;
        EXPECT_EQ(event_at(1, 0), (tCHUNK{37, 2, {}})) << c.keys;
    }
}

TEST_F(Remap, PlaysTheInstrumentUnderTheBar) {
    engine::songdata.instruments[2] = drive::kOrgan;
    engine::set_instrument_description(engine::songdata, 2, "~or`gan");
    run("tap Ctrl+R Tab Down");
    EXPECT_TRUE(run.shows("NEW iNSTRUMENT (02)"));
    EXPECT_TRUE(run.shows(" or'gan"));

    // Counts a write to registers B0 to BF with bit 0x20 set: 0x2A into 0xB1 is a key-on, 0x0A
    // into 0xB1 is not.
    const auto keyed_on = [&](const drive::ChipWrite& write) {
        return (write.reg & 0xF0) == 0xB0 && write.value & 0x20;
    };
    run.forget_sound();
    run("tap Z");
    EXPECT_THAT(run.writes(), testing::Contains(testing::Truly(keyed_on)));
    run("tap Tab Tab");
    // The key-on from the first Z must leave the log, or the check that nothing sounds would fail
    // on it.
    run.forget_sound();
    run("tap Z");
    EXPECT_THAT(run.writes(), testing::Not(testing::Contains(testing::Truly(keyed_on))));
}

TEST_F(Remap, ComesBackAfterHelpAndTheOctaveMenu) {
    run("tap Ctrl+R Tab End");
    const std::string before = run.screen();
    run("tap F1");
    EXPECT_FALSE(run.shows("NEW iNSTRUMENT (FF)"));
    run("tap Esc");
    EXPECT_EQ(run.screen(), before);
    run("tap Ctrl+O Right Enter");
    EXPECT_EQ(workspace::current_octave, 5);
    EXPECT_TRUE(run.shows("NEW iNSTRUMENT (FF)"));

    // Clearing everything also resets the window, which would otherwise open with FF again.
    run("tap Esc F4 A Ctrl+R");
    EXPECT_TRUE(run.shows("NEW iNSTRUMENT (01)"));
}

}  // namespace
}  // namespace tools::test
