/*
 * Drives the register window through key strokes and checks the outcome in the instrument's bytes,
 * the place of the text cursor and the drawn cells. The bytes come from record() as fourteen hex
 * numbers, the eleven of fm_data and then three more. Window, cursor and current instrument carry
 * over from one run() to the next within a test, so the order of the keys matters.
 */
#include "editors/instruments/fixture.hpp"
#include "editors/instruments/registers/envelope_preview.hpp"
#include "ui/cursor.hpp"
#include "ui/glyphs.hpp"

namespace editors::test {
namespace {

using RegisterEditor = InstrumentWindows;

// The window's top left corner on the 90-column screen.
constexpr int kLeft = 9;
constexpr int kTop = 3;

// "column/line" within the window.
std::string cursor() {
    // Expectations are in window coordinates: a text cursor at 69/19 on the screen reads as 60/16.
    return std::to_string(ui::text_cursor.pos.x - kLeft) + '/' + std::to_string(ui::text_cursor.pos.y - kTop);
}

TEST_F(RegisterEditor, AnEditMarksTheSongAsModified) {
    const std::string mark{'[', ui::glyph::kDisk, ']'};
    const auto modified = [&] { return run.text(1, 7, 24).find(mark) != std::string::npos; };
    run("tap Ctrl+I Tab Tab Esc Esc");
    EXPECT_FALSE(modified());

    // The field fills the high half of the sixth byte and so holds 0 to 15. Sixteen presses must
    // end at F0; a bar that wrapped round would be back at 00.
    run("tap Ctrl+I Tab Home");
    repeat(16, "PgUp");
    run("tap Esc Esc");
    EXPECT_EQ(record(1), "00 00 00 00 00 F0 00 00 00 00 00 00 00 00");
    EXPECT_TRUE(modified());
}

TEST_F(RegisterEditor, EachFieldSetsItsOwnBits) {
    const struct {
        const char* keys;
        const char* expected;
    } cases[] = {
        {"Alt+D NumPlus Alt+S Shift+Equals Alt+R PgUp PgUp", "00 00 00 00 00 01 00 12 00 00 00 00 00 00"},
        {"Alt+A Minus Alt+O PgUp PgDn NumMinus", "00 00 00 02 00 00 00 00 00 00 00 00 00 00"},
        {"Alt+W Down Down Space Alt+K Down Space", "00 00 00 80 00 00 00 00 00 02 00 00 00 00"},
        {"Alt+E Space Down Down Space Alt+M Down Right Space", "00 97 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"Alt+C Down Space Alt+F PgUp Alt+P Left Space Alt+T PgDn", "00 00 00 00 00 00 00 00 00 00 03 01 FF 00"},
        {"Alt+A PgUp End Space Enter Shift+Enter Alt+D PgUp", "0F 0F 00 00 11 10 00 00 00 00 00 00 00 00"},
    };
    run("tap Ctrl+I Tab");
    for (const auto& c : cases) {
        // Some bytes join several fields: 12 is sustain 1 beside release 2, 97 is the switches 80
        // and 10 with multiplier 7, and 03 is feedback 1, stored one bit up, plus the connection
        // bit.
        run(std::string("tap ") + c.keys);
        EXPECT_EQ(record(workspace::current_instrument), c.expected) << c.keys;
        // Goes on to the next instrument, so a case does not start from the bytes of the one
        // before.
        run("tap Ctrl+RBracket");
    }
}

TEST_F(RegisterEditor, BarsStopAtTheirEndsAndWildBytesStay) {
    // FE already holds the highest feedback, 7 in bits 1 to 3. The extra PgUp keeps that 7 but
    // clears the four high bits, hence 0E, while FF, FB and the last three bytes come through
    // unchanged.
    songdata.instruments[1] = {{0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0xFB, 0xFE}, 9, 127, 77};
    run("tap Ctrl+I Tab Alt+O PgDn Alt+F PgUp Alt+T PgUp Alt+P");
    EXPECT_EQ(cursor(), "10/17");
    run("tap Alt+W");
    EXPECT_EQ(cursor(), "53/5");
    EXPECT_EQ(record(1), "00 00 00 FF 00 00 00 00 00 FB 0E 09 7F 4D");
}

TEST_F(RegisterEditor, TheCursorFindsTheFieldsOfTheLayout) {
    const struct {
        const char* keys;
        const char* place;
    } steps[] = {
        {"Alt+T", "60/16"},
        {"Up", "23/13"},
        {"Right", "60/16"},
        {"Right", "2/17"},
        {"End", "51/23"},
        {"Right", "16/1"},
        {"Up", "3/23"},
        {"Alt+F", "52/12"},
        {"Shift+S", "16/1"},
        {"Alt+C", "16/1"},
        {"Alt+P", "10/17"},
        {"Tab", "60/16"},
        {"Shift+Tab", "10/17"},
        {"Shift+O", "10/17"},
        {"Tab", "23/14"},
        {"Up", "3/13"},
        {"Alt+P Right Right Space", "23/17"},
        {"Home Alt+C", "23/17"},
    };
    songdata.track_4op_flags = 0x01;
    run("tap Ctrl+I Tab");
    // The steps are one continuous walk: adding or removing one can shift the places that follow.
    for (const auto& step : steps) {
        run(std::string("tap ") + step.keys);
        EXPECT_EQ(cursor(), step.place) << step.keys;
    }
    EXPECT_THAT(run.row(kTop + 24), HasSubstr("AM/AM]"));
}

TEST_F(RegisterEditor, APairIsEditedOperatorByOperator) {
    make_pair();
    // The number of presses tells the operators apart: one gives 10, two give 20, three give 30.
    // The first two land in instrument 1, the third in instrument 2.
    run("tap Ctrl+I Tab PgUp Enter PgUp PgUp End Tab PgUp PgUp PgUp");
    run("tap Shift+Tab Home Shift+Tab Alt+F PgUp Alt+T PgUp Alt+C Down Down Space Alt+P Left Space");
    EXPECT_EQ(workspace::current_instrument, 1);
    EXPECT_EQ(record(1), "00 00 00 00 20 10 00 00 00 00 01 01 00 00");
    EXPECT_EQ(record(2), "00 00 00 00 00 30 00 00 00 00 02 00 01 00");
}

TEST_F(RegisterEditor, ADrumWithOneOperatorEditsItsModulator) {
    run("tap Ctrl+I Shift+T Tab Enter End Tab PgUp");
    EXPECT_EQ(record(1), "00 00 00 00 10 00 00 00 00 00 00 00 00 03");
}

TEST_F(RegisterEditor, ReopensWhereTheInstrumentWasLeft) {
    run("tap Ctrl+I Tab Enter Alt+R Esc Down Tab");
    EXPECT_EQ(cursor(), "16/1");
    // Enter and Alt+R had left instrument 1 on the modulator's release, so after reopening PgUp
    // raises the low half of the seventh byte, even with F1 and Esc in between.
    run("tap Esc Up Tab F1 Esc PgUp");
    EXPECT_EQ(record(1), "00 00 00 00 00 00 01 00 00 00 00 00 00 00");
}

TEST_F(RegisterEditor, StepsTheMacroSpeedUp) {
    run("tap Ctrl+I Tab Shift+Ctrl+LBracket Shift+Ctrl+RBracket");
    EXPECT_EQ(songdata.macro_speedup, 2);
    EXPECT_EQ(workspace::current_instrument, 1);
    EXPECT_THAT(run.row(kTop + 24), HasSubstr("[12] [SPEED:100"));
}

TEST_F(RegisterEditor, PreviewsTheEnvelope) {
    // The heights of the first columns, and the letters beneath them with "." for a dot and "!" for the end.
    const auto graph = [&](int columns) {
        std::string text;
        for (int x = kLeft + 6; x < kLeft + 6 + columns; ++x) {
            int height = 0;
            for (int y = kTop + 10; y <= kTop + 18; ++y) {
                const char c = run.cell(x, y).character;
                // A full block adds 15 and a partial one its distance from the lowest bar, so the
                // peak of 128 is eight full blocks and a partial one of 8.
                if (c != ' ') height += c == ui::glyph::kFullBlock ? 15 : c - ui::glyph::rising_bar(0);
            }
            const char letter = run.cell(x, kTop + 20).character;
            text += letter == ui::glyph::kDot ? '.' : letter == ui::glyph::kEnvelopeEnd ? '!' : letter;
            text += std::to_string(height) + ' ';
        }
        return base::TrimStr(text);
    };
    // The marks above the letters, as "|".
    const auto ticks = [&] {
        std::string text;
        for (int x = kLeft + 6; x < kLeft + 6 + registers::kPreviewWidth; ++x) {
            text += run.cell(x, kTop + 19).character == ui::glyph::kDottedVertical ? '|' : ' ';
        }
        return base::TrimStr(text);
    };
    run("tap Ctrl+I Tab");
    EXPECT_EQ(graph(5), "A0 D0 S0 .0 .0");
    EXPECT_EQ(ticks(), "|||");

    // Attack 12 scales to 14, decay 10 to 13, sustain level 2 to 4, release 8 to 12 and release 15 to 15.
    const struct {
        std::uint8_t flags_mult;
        std::uint8_t sustain_release;
        int columns;
        const char* graph;
        const char* ticks;
    } envelopes[] = {
        {0x20, 0x28, 13, "A64 .128 D117 .107 .96 S96 .96 .96 .96 R72 .48 .24 !0", "| |  |   |  |"},
        {0x00, 0x28, 10, "A64 .128 D117 .107 .96 S96 R72 .48 .24 !0", "| |  ||  |"},
        // Without a release the held level is the end.
        {0x00, 0x20, 11, "A64 .128 D117 .107 .96 S96 .96 .96 .96 .0 .0", "| |  |"},
        // The fastest release ends at once: no span, only the closing marks.
        {0x00, 0x2F, 8, "A64 .128 D117 .107 .96 S96 !0 .0", "| |  ||"},
    };
    engine::tFM_INST_DATA& voice = songdata.instruments[1].fm_data;
    for (const auto& envelope : envelopes) {
        SCOPED_TRACE(envelope.graph);
        // Assigning the whole voice sets the registers not named here to zero. The decay falls 32
        // from the peak in three equal steps, rounded to 117, 107 and 96; the release then loses
        // 24 a column.
        voice = {.car_flags_mult = envelope.flags_mult,
                 .car_attack_decay = 0xCA,
                 .car_sustain_release = envelope.sustain_release};
        run("tap Home");
        EXPECT_EQ(graph(envelope.columns), envelope.graph);
        EXPECT_EQ(ticks(), envelope.ticks);
    }
    voice.car_sustain_release = 0x28;
    voice.car_ksl_level = 63;
    run("tap Home");
    // Level 63 is the quietest, so even the lowest row of the graph stays blank.
    EXPECT_EQ(run.text(kLeft + 6, kTop + 18, 10), std::string(10, ' '));

    for (const char* keys : {"tap Alt+W", "tap Home Ctrl+Space"}) {
        run(keys);
        EXPECT_THAT(run.screen(), Not(HasSubstr("ADSR PREViEW"))) << keys;
    }
}

}  // namespace
}  // namespace editors::test
