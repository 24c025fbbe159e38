/*
 * Enters notes, instruments and effects in the pattern view, by piano keys or by typing, and
 * checks the events, the cursor and at times the sound. The settings given to the tracker or
 * changed in config decide how keys are taken: as piano notes, through an input field, or digit by
 * digit straight into the event. An accepted entry usually moves the cursor on, so many key
 * strings go back with Up before the next column.
 */
#include "editors/patterns/effect_ranges.hpp"
#include "editors/patterns/fixture.hpp"
#include "editors/patterns/help_topic.hpp"
#include "engine/clock.hpp"
#include "engine/instrument_pairs.hpp"
#include "engine/volume.hpp"

namespace pattern_test {
namespace {

TEST(PianoEntry, WritesAndSoundsNotes) {
    Tracker tracker;
    songdata.instruments[1] = drive::kOrgan;
    for (const char* keys : {"Ctrl+4 Z", "Q", "RShift+Z"}) {
        tracker(std::string("tap ") + keys);
        EXPECT_GT(loudness(tracker), kAudible) << keys;
    }
    tracker("tap Grave\n wait 50");
    EXPECT_LT(loudness(tracker), kSilent);

    EXPECT_EQ(event_at(1, 0), (tCHUNK{0x25, 1}));
    EXPECT_EQ(event_at(1, 1), (tCHUNK{0x31, 1}));
    // A fixed note is the plain one plus a mark of 90 hex: 25 becomes B5.
    EXPECT_EQ(event_at(1, 2), (tCHUNK{0xB5, 1}));
    EXPECT_EQ(event_at(1, 3), (tCHUNK{0xFF, 0}));
    EXPECT_TRUE(tracker.shows("[LN:004/063;TRK:01/18]"));
    EXPECT_FALSE(song_untouched);
}

TEST(PianoEntry, ARunOfOverlappingKeysLosesAndRepeatsNone) {
    Tracker tracker;
    // The next key goes down before the last comes up, as in fast playing. A is no piano key and
    // must neither write a note nor move the cursor.
    tracker("down Z\n down X\n up Z\n down C\n tap A\n up X C\n down V B\n up V B");
    std::string run;
    for (int line = 0; line < 6; ++line) run += note_at(1, line).substr(0, 3);
    EXPECT_EQ(run, "C-4D-4E-4F-4G-4...");
}

TEST(PianoEntry, TheLastLineTakesEveryNewNoteThoughTheCursorStays) {
    Tracker tracker{{"/cfg:cycle_pattern=off"}};
    tracker("tap End Up Z X C Shift+PgDn V Backspace V");
    EXPECT_EQ(note_at(1, 63) + note_at(1, 63, 1), "E-4 01F-4 01");
}

TEST(PianoEntry, LeavesOutWhatCannotBeEntered) {
    Tracker tracker;
    event_at(1, 2) = {1, 7, {effect("310"), {}}};
    tracker("tap Ctrl+8 Q W Ctrl+2 Z Alt+1 Z");
    EXPECT_EQ(note_at(1, 0), "C-9 01");
    EXPECT_EQ(note_at(1, 1), "... 00") << "beyond the highest note";
    EXPECT_EQ(note_at(1, 2), "C-2 07") << "a slide keeps its instrument";
    EXPECT_EQ(note_at(1, 3), "... 00") << "muted";
}

TEST(PianoEntry, GivesEachTrackOfAPairItsHalfOfTheVoice) {
    Tracker tracker;
    songdata.track_4op_flags = 1;
    add_4op_flag(songdata, 1);
    event_at(1, 0).note = 5;
    tracker("tap Tab Z");
    EXPECT_EQ(note_at(1, 0), "... 01");
    // The key was played on track 2, which takes the note and instrument 2; track 1 gets
    // instrument 1 and loses its old note.
    EXPECT_EQ(note_at(2, 0), "C-4 02");
    tracker("tap Up Backspace");
    EXPECT_EQ(note_at(1, 0) + note_at(2, 0), "... 00... 00");

    event_at(2, 1).commands[1] = effect("310");
    tracker("tap X");
    EXPECT_EQ(note_at(1, 1) + note_at(2, 1), "... 00D-4 00") << "a slide has no instruments to load";
}

TEST(PianoEntry, AdvancesByTheSettings) {
    Tracker tracker{{"/cfg:mark_lines=on"}};
    tracker("tap Shift+Z");
    EXPECT_EQ(current_line, 4) << "on to the next beat";
    config.lf_in_mboard_mode = true;
    tracker("tap F12 Z X");
    EXPECT_EQ(current_line, 4);
    EXPECT_EQ(note_at(1, 4), "D-4 01");
}

TEST(LinePreview, SoundsOnThroughCursorKeysAndLeavesTheTimingAlone) {
    Tracker tracker;
    drive::compose_tune();
    event_at(1, 0).commands = {effect("F02"), effect("E20")};
    tracker("tap Space Down Space");
    EXPECT_GT(loudness(tracker), kAudible);
    EXPECT_TRUE(debug_play_mode);
    // The line's own F02 and E20 must not replace the tempo of 50 or the speed of 6.
    EXPECT_EQ(std::pair(tempo, speed), std::pair(50, 6));
    tracker("tap Ctrl+C");
    EXPECT_FALSE(debug_play_mode);
}

TEST(LinePreview, LetsAPlayingSongGoOnAsItWas) {
    Tracker tracker;
    drive::compose_tune();
    songdata.instruments[2] = {.fm_data = {0x25, 0x25}};
    // The previewed line would silence the song and jump to another order if its commands took
    // hold beyond the preview.
    event_at(2, 0, 5).commands = {effect("%00"), effect("B01")};
    tracker("tap Shift+F5 RBracket\n wait 600");
    current_pattern = 5;
    tracker("tap Z\n wait 600");
    EXPECT_EQ(play_status, isPlaying);
    EXPECT_EQ(std::pair(playing_order, global_volume), std::pair(0, kFullVolume));
    EXPECT_NEAR(playing_line, 12, 1);
    EXPECT_GT(loudness(tracker), kAudible) << "the song's own instrument is back";
}

TEST(TypedEntry, CompletesNoteNames) {
    Tracker tracker{{"/cfg:midiboard=off", "/cfg:use_h_for_b=on", "/cfg:octave=2"}};
    for (const char* name : {"C4", "c", "f#", "h-7"}) tracker(std::string("type ") + name + "\n tap Enter");
    EXPECT_EQ(event_at(1, 0).note, 0x25);
    EXPECT_EQ(note_at(1, 1) + note_at(1, 2) + note_at(1, 3), "C-2 00F#2 00H-7 00");

    tracker("type e#\n tap Enter Esc");
    EXPECT_EQ(note_at(1, 4), "... 00");
    EXPECT_EQ(current_line, 4);
    tracker("tap Ctrl+K");
    EXPECT_EQ(note_at(1, 4), "OFF 00");
}

TEST(TypedEntry, InputFieldsStayOpenUntilTheValueIsValid) {
    Tracker tracker{{"/cfg:command_typing=0", "/cfg:update_ins=on"}};
    tracker("tap Right\n type fb\n tap Enter");
    // FB is refused and FA is accepted, so the highest instrument is 250. The field keeps the
    // refused text, which is why Del and A are enough to correct it.
    EXPECT_EQ(note_at(1, 0), "... 00");
    tracker("tap Del A Tab");
    EXPECT_EQ(note_at(1, 0), "... FA");
    EXPECT_EQ(current_instrument, 0xFA);

    tracker("type Z0F\n tap Enter");
    EXPECT_EQ(effect_at(1, 0), "000");
    EXPECT_TRUE(tracker.shows("Z0F"));
    tracker("tap Del 1 Enter");
    EXPECT_EQ(effect_at(1, 0), "Z01");
    EXPECT_EQ(current_line, 1);
}

TEST(TypedEntry, TheInstrumentsFieldCoversItsDigits) {
    Tracker tracker{{"/cfg:command_typing=0", "/cfg:pattern_layout=1"}};
    event_at(1, 0) = {1, 0x77};
    tracker("tap Right 1 2");
    // A field drawn one cell off would leave one of the old sevens showing.
    EXPECT_TRUE(tracker.shows("C-1 12 "));
}

TEST(TypedEntry, APlayingSongDoesNotDrawOverAnOpenField) {
    Tracker tracker{{"/cfg:command_typing=0"}};
    drive::compose_tune();
    tracker("tap Shift+F5 Right Right\n type K1");
    // Thirty waits of 10 ms let the song pass more than one line, so the view has reason to redraw
    // while the field is open.
    for (int frame = 0; frame < 30; ++frame) {
        tracker("wait 10");
        ASSERT_TRUE(tracker.shows("K1"));
    }
}

TEST(TypedEntry, DigitsGoStraightIntoTheEvent) {
    Tracker tracker;
    tracker("tap RShift+M Up Right 9 2");
    EXPECT_EQ(note_at(1, 0), "!B-2 01") << "there is no B-9";
    tracker("tap Up Right F Up Right F");
    EXPECT_EQ(note_at(1, 0), "!B-2 FF");
    tracker("tap Up Right F E Shift+A Shift+5");
    // F and E start out with the current speed, 6, and tempo, 50, which is 32 in hex. Shift+A
    // writes nothing and does not advance, so %00 follows on the third line.
    EXPECT_THAT((std::vector{effect_at(1, 0), effect_at(1, 1), effect_at(1, 2)}), ElementsAre("F06", "E32", "%00"));
    tracker("tap Up Backspace");
    EXPECT_EQ(effect_at(1, 2), "000");
}

TEST(TypedEntry, ModeTwoTakesBothDigitsBeforeTheNextLine) {
    Tracker tracker;
    tracker("tap F11 Right Right\n type 1234");
    EXPECT_EQ(std::pair(config.command_typing, config.cycle_pattern), std::pair(2, false));
    EXPECT_THAT(line_numbers(1, 2), ElementsAre(0x12, 0x34));
    tracker("type x");
    EXPECT_EQ(cursor_place(), (CursorPlace{1, 4, 2})) << "a refused high digit still moves on";
    // A second F11 brings back command typing 1 but does not turn cycle_pattern on.
    tracker("tap F11");
    EXPECT_EQ(std::pair(config.command_typing, config.cycle_pattern), std::pair(1, false));
}

TEST(EffectRanges, CorrectOrRefuse) {
    const std::pair<const char*, const char*> kCases[] = {
        {"1FF", "1FF"}, {"DFF", "DFF"}, {"F00", "F01"}, {"$00", "$01"}, {"Q00", "Q10"}, {"C3F", "C3F"}, {"=40", "=00"},
        {"B7F", "B7F"}, {"B80", "B00"}, {"JF7", "JF7"}, {"J3A", "J30"}, {"J9F", "J0F"}, {"J9A", "J00"}, {"Z0F", "Z00"},
        {"ZA7", "ZA7"}, {"ZA8", "ZA0"}, {"ZB3", "ZB0"}, {"ZE8", "ZE0"}, {"ZFF", "ZFF"}, {"&20", "&21"}, {"#23", "#23"},
        {"#24", "#21"}, {"#7F", "#7F"}, {"#C2", "#C1"}, {"#D0", "#01"},
    };
    for (const auto& [typed, valid] : kCases) {
        config.command_typing = 1;
        // Digits can be corrected one at a time: J3A keeps its 3 and becomes J30, J9F keeps its F
        // and becomes J0F, and J9A loses both.
        EXPECT_EQ(editors::correct_range(effect(typed)), effect(valid)) << typed;
        config.command_typing = 0;
        // In this mode nothing is corrected: a value outside its range gives an empty result, and
        // one within it is returned.
        EXPECT_EQ(editors::correct_range(effect(typed)).has_value(), effect(typed) == effect(valid)) << typed;
    }
}

TEST(HelpTopic, FollowsTheEffectUnderTheCursor) {
    Tracker tracker;
    EXPECT_EQ(editors::pattern_editor_help_topic(), "pattern_editor");
    tracker("tap Tab Left");
    for (const auto& [text, page] :
         {std::pair{"J00", "1"}, {"Y00", "2"}, {"ZD0", "3"}, {"ZE3", "4"}, {"#00", "5"}, {"&01", "6"}, {"<01", "7"}}) {
        // Tab and Left have put the cursor on the second effect of track 1. Z effects are told
        // apart by their first digit as well: ZD0 is on page 3, ZE3 on page 4.
        event_at(1, 0).commands[2] = effect(text);
        EXPECT_EQ(editors::pattern_editor_help_topic(), std::string("effects_page") + page);
    }
}

}  // namespace
}  // namespace pattern_test
