/*
 * Tests the find and replace window by typing its two masks, running it and comparing the events
 * that result. A wildcard in the upper mask matches anything, and in the lower one it leaves that
 * part of the event as it was. Masks and options outlive the window, so some tests type them once
 * and then run them repeatedly with Ctrl+H Enter, while tests that need empty masks go through
 * open().
 */
#include "base/settings.hpp"
#include "base/strings.hpp"
#include "engine/song_queries.hpp"
#include "tools/editing/fixture.hpp"

namespace tools::test {
namespace {

using engine::Effect;
using engine::tCHUNK;

// The key script in open() depends on song_untouched because clearing a changed song asks first,
// and Y is the answer to that question.
class Replace : public EditingTool {
protected:
    // Opens the window afresh over a new song, with the cursor at the start of two empty masks.
    void open() { run(engine::song_untouched ? "tap F4 A Ctrl+H" : "tap F4 A Y Ctrl+H"); }

    // The mask in the row below a caption, with "?" for the wildcard.
    std::string mask_below(std::string_view caption) const {
        // The row text starts at column 1, so a caption found at index x stands at column x + 1,
        // with its mask right below. A mask is 14 characters wide: 3 for the note, 2 for the
        // instrument and 3 for each of two effects, with three spaces between them.
        for (int y = 1; y < 30; ++y) {
            const std::size_t x = run.text(1, y, 90).find(caption);
            if (x != std::string::npos) return base::ReplaceChar(run.text(x + 1, y + 1, 14), '\xFA', '?');
        }
        // With the window closed both captions are missing, masks() gives a bare "|", and no
        // expected value equals that.
        return {};
    }
    // "NOTE," is also part of "NEW NOTE,". The first search finds the right mask because the scan
    // runs from the top left and stops at the first hit.
    std::string masks() const { return mask_below("NOTE,") + '|' + mask_below("NEW NOTE,"); }
};

TEST_F(Replace, KeysEditTheMasks) {
    const struct {
        std::string keys;
        std::string masks;
    } cases[] = {
        {"E Shift+3 4 X 0 A Z G 1 F Shift+Grave", "E-4 0A Z1F ~??|??? ?? ??? ???"},
        {"D Shift+3 9 Tab Home C Shift+3 9 Home B", "D#? ?? ??? ???|B-8 ?? ??? ???"},
        {"End 1 Backspace 2 C Down End 3 4", "??? ?? ??? ??2|C?? ?? ??? ??4"},
        {"C Minus 4 1 Backspace Home Del Right Ctrl+W", "??? ?? ??? ???|?-4 ?? ??? ???"},
        {"Tab Ctrl+N Ctrl+N Ctrl+N Ctrl+N Left 5", "??? ?? ??? ???|\7\7\7 00 000 005"},
        {"Ctrl+N Ctrl+K 1 Ctrl+K Tab Home Ctrl+K Home A", "\xFE\xFE\xFE 1? ??? ???|A?? ?? ??? ???"},
        {"C Tab Minus Ctrl+Backspace", "C?? ?? ??? ???|??? ?? ??? ???"},
        {"C Tab Minus Ctrl+Shift+Backspace", "??? ?? ??? ???|??? ?? ??? ???"},
        {"Right Right Right Up Up Up 1 Tab Tab Tab 2", "??? ?2 ??? ???|??? 1? ??? ???"},
        {"Left Tab C F1 Esc Esc Ctrl+H Minus", "C-? ?? ??? ???|??? ?? ??? ???"},
    };
    for (const auto& c : cases) {
        open();
        run("tap " + c.keys);
        EXPECT_EQ(masks(), c.masks) << c.keys;
        run("tap Esc");
    }
}

// Twelve numbers make an octave, so 37 is C-4 and 49 is C-5. 0xB5 is 0x90 + 37 and keeps that
// offset when its note changes: moved to octave 5 it becomes 0xC1, or 0x90 + 49. An empty event
// takes a note where the new mask spells it in full, as G-1 does by turning 0 into 8, but a lone E
// leaves it empty.
TEST_F(Replace, RewritesNotes) {
    const struct {
        std::string keys;
        Bytes notes;
    } cases[] = {
        {"C Minus Tab 5", {49, 0xC1, 39, 0xFF, 0, 120}},
        {"Tab Right Shift+3", {38, 0xB6, 40, 0xFF, 0, 120}},
        {"Tab E", {41, 0xB9, 41, 0xFF, 0, 120}},
        {"Tab G Minus 1", {8, 0x98, 8, 0xFF, 8, 120}},
        {"C Tab Ctrl+K", {0xFF, 0xFF, 39, 0xFF, 0, 120}},
        {"Ctrl+K Tab Home Ctrl+N", {37, 0xB5, 39, 0, 0, 120}},
        {"Ctrl+K Tab Home D Minus 1", {37, 0xB5, 39, 3, 0, 120}},
    };
    // The key-off of this layout ends in the wildcard's character.
    base::config.pattern_layout = 2;
    for (const auto& c : cases) {
        open();
        // The notes have to go in after open(), which clears the song.
        put_notes({37, 0xB5, 39, 0xFF, 0, 120});
        run("tap " + c.keys + " Enter");
        EXPECT_EQ(notes(6), c.notes) << c.keys;
    }
}

TEST_F(Replace, MergesDigitsAndKeepsAnEffectWithoutALetter) {
    // The value is forced in by a cast. Its parameter is rewritten below, and the effect itself
    // has to come through as it was.
    const auto unknown = static_cast<Effect>(200);
    const auto event = [](int instrument, engine::Command first, engine::Command second) {
        return tCHUNK{37, static_cast<std::uint8_t>(instrument), {first, second}};
    };
    open();
    event_at(1, 0) = event(0x12, {Effect::vibrato, 0x34}, {unknown, 0x56});
    event_at(1, 1) = event(0x12, {Effect::tremolo, 0x34}, {});
    run("tap End Left Left Left Left Left 4 Tab Left Left Left A Right M Right F Right 0 Enter");
    EXPECT_EQ(event_at(1, 0), event(0xA2, {Effect::tremolo, 0x3F}, {unknown, 0x06}));
    EXPECT_EQ(event_at(1, 1), event(0x12, {Effect::tremolo, 0x34}, {}));
}

TEST_F(Replace, AsksAboutEachChange) {
    // Sets the window to turn C into D, which is 1 into 3 here, and to ask at each match. Esc
    // keeps these settings for the cases below.
    run("tap Ctrl+H C Tab Home D Tab Space Esc");
    const struct {
        std::string keys;
        Bytes notes;
    } cases[] = {
        {"R S R", {3, 1, 3}}, {"S A", {1, 3, 3}}, {"R K", {3, 1, 1}},
        {"C", {1, 1, 1}},     {"Esc", {1, 1, 1}}, {"R C Esc R", {3, 1, 3}},
    };
    // R replaces, S skips, A replaces the rest and K keeps the rest. C or Esc as the first answer
    // leaves the song alone, but after an R neither takes it back: in "R C Esc R" the two keys
    // together pass over just the second event.
    for (const auto& c : cases) {
        put_notes({1, 1, 1});
        run("tap Ctrl+H Enter");
        EXPECT_TRUE(run.shows("FOUND OCCURENCE")) << c.keys;
        run("tap " + c.keys);
        EXPECT_EQ(notes(3), c.notes) << c.keys;
        EXPECT_FALSE(run.shows("FOUND OCCURENCE")) << c.keys;
    }
    // Ctrl+Backspace empties the new mask, and a replacement made of wildcards alone has nothing
    // to ask about.
    run("tap Ctrl+H Ctrl+Backspace Enter");
    EXPECT_FALSE(run.shows("FOUND OCCURENCE")) << "nothing would change";
}

// The song reaches one pattern past the last that holds anything, and every event of it matches the wildcards.
TEST_F(Replace, ReachesThePatternAfterTheSongAndDropsALostBlock) {
    const auto last_instruments = [](const Bytes& patterns) {
        Bytes found;
        for (const int pattern : patterns) found.push_back(event_at(9, 63, pattern).instrument);
        return found;
    };
    run("tap Ctrl+H Tab Right Right Right 0 7 Tab Tab Right Enter");
    EXPECT_EQ(last_instruments({0, 1}), (Bytes{7, 0}));
    // A note in pattern 2 stretches the song, so the run now reaches pattern 3 and still leaves 4
    // alone.
    event_at(1, 0, 2).note = 1;
    run("tap Ctrl+H Enter");
    EXPECT_EQ(last_instruments({1, 2, 3, 4}), (Bytes{7, 7, 7, 0}));
    event_at(1, 0, 127).note = 1;
    run("tap Ctrl+H Enter");
    EXPECT_EQ(last_instruments({4, 127}), (Bytes{7, 7}));

    set_probes({37, 1, {}});
    run(kMarkBlock);
    // End chooses the marked block as the scope, so only the probe inside it changes.
    run("tap Ctrl+H End Enter");
    EXPECT_EQ(probed(&tCHUNK::instrument), (Bytes{7, 1, 1, 1}));
    // Moving the cursor drops the block. The scope falls back to the pattern, which takes in two
    // more probes but not the one outside the pattern.
    run("tap Down Ctrl+H Enter");
    EXPECT_EQ(probed(&tCHUNK::instrument), (Bytes{7, 7, 7, 1}));
}

}  // namespace
}  // namespace tools::test
