/*
 * Tests loading through the file selector and through quick load: songs, patterns, instruments,
 * banks and imports from other trackers. Most tests write a file into the tracker's own directory,
 * open it with keys, and then look at the screen, the song data and the names kept for later
 * saves. A refused file must leave the song and those names alone, while an import that breaks off
 * midway has already replaced the song and leads to a question. Opening a song over unsaved
 * changes asks first, which is why many scripts contain a Y and why song_untouched matters to
 * them.
 */
#include "formats/bank.hpp"
#include "formats/pattern.hpp"
#include "importers/fixture.hpp"
#include "tools/files/fixture.hpp"
#include "workspace/marks.hpp"
#include "workspace/pattern_cursor.hpp"

namespace tools::test {
namespace {

using engine::play_status;
using engine::tracks;
using importers::test::File;
using testing::AllOf;
using workspace::current_line;

class Open : public FileCommands {
protected:
    void write_pattern_with(int note) {
        const auto song = engine::make_empty_song();
        song->patterns[0][1][0].note = note;
        run.files.write("riff.q9p", formats::write_q9p(song->data, song->patterns, 0));
    }

    // It ends within the second line of its pattern, whose first note is 13.
    void write_cut_dfm() { run.files.write("z.dfm", File(920).text(0, "DFM\x1A").put(906, {0x11}).bytes); }
};

TEST_F(Open, ShowsItsProgressAndStartsTheWindowsAfresh) {
    run.files.write("song.q9m", module_with(10));
    tracks.channel_on[2] = false;
    workspace::current_instrument = 9;
    // Enter is pressed but not yet released, which keeps the progress window on screen long enough
    // to be read. Letting the key go below closes it.
    run("tap Down Down F3 End\n down Enter");
    EXPECT_THAT(run.screen(),
                AllOf(HasSubstr(" Q9M FiLE "), HasSubstr("DECOMPRESSiNG MODULE DATA"), HasSubstr("100%")));
    run("up Enter");
    EXPECT_THAT(run.screen(), AllOf(Not(HasSubstr("DECOMPRESSiNG")), HasSubstr("[song ")));
    EXPECT_EQ(current_line, 0);
    EXPECT_EQ(workspace::current_instrument, 1);
    EXPECT_TRUE(tracks.channel_on[2]);
}

TEST_F(Open, QuickLoadTakesBackTheEditsAndKeepsThePlace) {
    edit_first_note(10);
    save_as("song", "Ctrl+F2");
    edit_first_note(11);
    workspace::mark_instrument(3);
    workspace::mark_pattern(4);
    // Y gives up the edit to 11. The cursor's line and both marks belong to the place and not to
    // the song data, so they stay.
    run("tap Down Down Shift+F3 Y");
    EXPECT_EQ(event_at(1, 0).note, 10);
    EXPECT_EQ(current_line, 2);
    EXPECT_TRUE(workspace::is_instrument_marked(3) && workspace::is_pattern_marked(4));

    config.keep_position = false;
    // No Y is needed this time, as the reload has left the song without unsaved changes.
    run("tap Shift+F3");
    EXPECT_EQ(current_line, 0);
}

// The order of the cases matters. The first two files fail at the header and the song plays on,
// but the third has a good header and one inverted byte further on, so it fails after playback has
// stopped. Placed earlier, it would leave nothing playing for the other two.
TEST_F(Open, ARefusedFileKeepsTheSongAndStopsItOnlyAfterAGoodHeader) {
    const base::Bytes good = module_with(10);
    const struct {
        base::Bytes file;
        const char* message;
        engine::tPLAY_STATUS status;
    } cases[] = {
        {File(100).bytes, "DATA - FiLE CORRUPTED", engine::isPlaying},
        {File().append(good).put(14, {15}).bytes, "UNKNOWN FiLE FORMAT VERSiON", engine::isPlaying},
        {File().append(good).put(90, {std::uint8_t(~good[90])}).bytes, "CRC FAiLED", engine::isStopped},
    };
    drive::compose_tune();
    edit_first_note(11);
    run("tap F5");
    for (const auto& c : cases) {
        run.files.write("bad.q9m", c.file);
        open_last();
        run("tap Y");
        EXPECT_THAT(run.screen(), AllOf(HasSubstr(" Q9M LOADER "), HasSubstr(c.message)));
        run("tap Enter");
        EXPECT_THAT(run.screen(), Not(HasSubstr("DECOMPRESSiNG")));
        EXPECT_EQ(play_status, c.status) << c.message;
    }
    // Quick load goes by the remembered path, here one without a file. This failure too must leave
    // the edited note in place.
    workspace::module_path = "gone.q9m";
    run("tap Shift+F3 Y");
    EXPECT_THAT(run.screen(), HasSubstr("DiSK ERROR?"));
    EXPECT_EQ(event_at(1, 0).note, 11);
    EXPECT_FALSE(song_untouched);
}

// Had a refused file left its name behind, the next quick save would write the song over that file
// or ask about it. Each round therefore checks the title, the name that F2 offers, where Shift+F2
// writes, and the bytes of the refused file.
TEST_F(Open, AFileThatLoadsNothingMovesNoName) {
    drive::compose_tune();
    save_as("a");
    const base::Bytes a = run.files.read("a.q9m");
    const base::Bytes cut(a.begin(), a.begin() + a.size() / 2);  // as a copy that was cut short
    const struct {
        const char* file;
        base::Bytes bytes;
        const char* keys;  // after the choice: the answer to the question before the song is lost, and to the loader
    } refusals[] = {
        {"zz.q9m", cut, "Y Enter"},
        {"zz.q9m", cut, "N"},
        {"zz.rad", File(100).bytes, "Y Enter"},
        {"zz.q9p", File(100).bytes, "Enter"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(std::string(refusal.file) + " " + refusal.keys);
        run.files.write(refusal.file, refusal.bytes);
        // A new note each round gives the song an unsaved change to ask about, and shows that the
        // quick save wrote this round's song and not an earlier one.
        const int note = event_at(1, 0).note + 1;
        edit_first_note(note);
        run(std::string("tap F3 End Enter ") + refusal.keys);
        ASSERT_EQ(event_at(1, 0).note, note);
        EXPECT_THAT(run.screen(), HasSubstr("[a "));

        run("tap F2");
        EXPECT_THAT(run.screen(), AllOf(HasSubstr("a.q9m"), Not(HasSubstr("zz."))));
        run("tap Esc Shift+F2");
        EXPECT_THAT(run.screen(), Not(HasSubstr("OVERWRiTE")));
        EXPECT_EQ(first_note_in("a.q9m"), note);
        EXPECT_EQ(run.files.read(refusal.file), refusal.bytes);
        // End takes the last file listed, so this one has to go before the next round.
        run.files.remove(refusal.file);
    }
}

TEST_F(Open, AnInstrumentFileThatLoadsNothingMovesNoName) {
    run("tap Ctrl+I F2 Enter");
    ASSERT_EQ(workspace::instrument_path, "instr001.q9i");
    const struct {
        const char* file;
        base::Bytes bytes;
        const char* keys;  // that leave what the choice led to
    } refusals[] = {
        {"zz.sbi", File(10).bytes, "Enter"},
        {"zz.q9b", formats::write_q9b(engine::make_empty_song()->data), "Esc"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.file);
        run.files.write(refusal.file, refusal.bytes);
        run(std::string("tap F3 End Enter ") + refusal.keys);
        // The name offered for a bank comes from the instrument path, so instr001.q9i turns into
        // instr001.q9b. A path left behind by the refused file would show up here as zz.
        run("tap Alt+F2");
        EXPECT_THAT(run.screen(), AllOf(HasSubstr("instr001.q9b"), Not(HasSubstr("zz."))));
        run("tap Esc");
        run.files.remove(refusal.file);
    }
}

// Shift+Enter starts the new song if the old one was playing and goes on tracing it, while a plain
// Enter stops the music and goes to the first line.
TEST_F(Open, ShiftEnterPlaysOnWithTheNewSong) {
    run.files.write("song.q9m", module_with(10));
    drive::compose_tune();
    run("tap F5");
    ASSERT_TRUE(workspace::tracing);
    open_last("Shift+Enter");
    EXPECT_EQ(event_at(1, 0).note, 10);
    EXPECT_EQ(play_status, engine::isPlaying);
    EXPECT_TRUE(workspace::tracing);

    open_last();
    EXPECT_EQ(play_status, engine::isStopped);
    EXPECT_EQ(current_line, 0);
}

TEST_F(Open, TellsOfALoweredSpeedupAndCleansTheNames) {
    const auto song = engine::make_empty_song();
    song->data.macro_speedup = 900;
    // Byte 0x82 is an accented e in code page 437 and loses its accent, and the control code 1
    // becomes an underscore. In the description below, the tilde is left out of the result and
    // 0xF7 becomes an underscore too.
    song->data.song_name = "caf\x82\x01";
    engine::set_instrument_description(song->data, 1, "~lead\xF7");
    run.files.write("fast.q9m", formats::write_q9m(song->data, song->patterns));
    open_last();
    EXPECT_THAT(run.screen(), HasSubstr("SLOWDOWN: 900X -> " + std::to_string(songdata.macro_speedup) + "X"));
    run("tap Enter");
    EXPECT_EQ(songdata.song_name.view(), "cafe_");
    EXPECT_EQ(engine::instrument_description(songdata, 1), "lead_");
}

TEST_F(Open, APatternChangesTheSongButNoneOfItsSettings) {
    write_pattern_with(10);
    // The pattern file is made from an empty song, so these three values differ from what that
    // song has. A loader that took over its settings would overwrite them.
    engine::rows_per_beat_setting = 6;
    engine::timer_rate_shift = 5;
    engine::volume_scaling = true;
    run("tap Down");
    open_last();
    EXPECT_EQ(event_at(1, 0).note, 10);
    EXPECT_EQ(engine::rows_per_beat_setting, 6);
    EXPECT_EQ(engine::timer_rate_shift, 5);
    EXPECT_TRUE(engine::volume_scaling);
    EXPECT_EQ(current_line, 1);
    EXPECT_FALSE(song_untouched);
}

TEST_F(Open, ThePatternListLoadsIntoTheMarkedPatternsOrElseTheHighlighted) {
    write_pattern_with(10);
    // Nothing is marked yet, so the file goes into pattern 1, the highlighted one.
    run("tap Ctrl+P Down F3 End Enter");
    workspace::mark_pattern(3);
    workspace::mark_pattern(5);
    // The highlight moves on to pattern 2, which must stay empty: once patterns are marked, the
    // highlight no longer counts.
    run("tap Down Shift+F3");
    std::vector<int> filled;
    for (int pattern = 0; pattern < engine::kPatterns; ++pattern) {
        if (event_at(1, 0, pattern).note == 10) filled.push_back(pattern);
    }
    EXPECT_THAT(filled, ElementsAre(1, 3, 5));
}

TEST_F(Open, ThePatternListsQuickLoadTakesTheLastSongOnlyWhenAsked) {
    edit_first_note(10);
    save_as("song");
    edit_first_note(11);
    // No pattern file has been used so far, so quick load in the list can fall back only on the
    // song file. That would replace the whole song, hence the question.
    run("tap Ctrl+P Shift+F3");
    EXPECT_THAT(run.screen(), HasSubstr("ALL UNSAVED SONG DATA WiLL BE LOST"));
    run("tap Esc");
    EXPECT_EQ(event_at(1, 0).note, 11);
    run("tap Shift+F3 Y");
    EXPECT_EQ(event_at(1, 0).note, 10);
    EXPECT_TRUE(song_untouched);
}

TEST_F(Open, AHalfReadSongLeadsToTheReloadOffer) {
    edit_first_note(10);
    save_as("song");
    // The pattern is saved after the song, so the last name used is not a song's. The reload
    // offered below must still lead to song.q9m.
    save_as("riff", "Alt+F2");
    write_cut_dfm();
    open_last();
    EXPECT_THAT(run.screen(), AllOf(HasSubstr(" DFM LOADER "), HasSubstr("FiLE CORRUPTED")));
    run("tap Enter");
    EXPECT_THAT(run.screen(), HasSubstr("DO YOU WiSH TO RELOAD PREViOUS?"));
    run("tap Y");
    EXPECT_EQ(event_at(1, 0).note, 10);
    EXPECT_EQ(workspace::module_name, "song.q9m");
}

// The earlier file may have been damaged since, or written by a newer version.
TEST_F(Open, AReloadThatIsRefusedLeavesTheHalfReadSongInNoFile) {
    edit_first_note(10);
    save_as("song");
    const base::Bytes damaged = File(100).bytes;
    run.files.write("song.q9m", damaged);
    write_cut_dfm();
    open_last();
    // Enter closes the import's message and Y accepts the reload, which then fails on the damaged
    // file.
    run("tap Enter Y");
    EXPECT_THAT(run.screen(), AllOf(HasSubstr(" Q9M LOADER "), HasSubstr("FiLE CORRUPTED")));
    run("tap Enter");
    ASSERT_EQ(event_at(1, 0).note, 13);

    // The half-read song, known by its note 13, belongs to no file now. Both save keys must ask
    // for a name without offering song.q9m, or one more Enter could put the fragment in its place.
    run("tap F2");
    EXPECT_THAT(run.screen(), AllOf(HasSubstr(" SAVE FiLE "), Not(HasSubstr("song.q9m"))));
    run("tap Esc Shift+F2");
    EXPECT_THAT(run.screen(), AllOf(HasSubstr(" SAVE FiLE "), Not(HasSubstr("song.q9m"))));
    run("tap Esc");
    EXPECT_EQ(run.files.read("song.q9m"), damaged);
}

TEST_F(Open, WithoutAPreviousFileAHalfReadSongIsKeptOrCleared) {
    write_cut_dfm();
    // Esc and Y both keep what was read, and N clears it. From the second round on, the kept
    // fragment counts as unsaved, so opening the file again asks for a Y first.
    for (const auto& [key, note] : {std::pair{"Esc", 13}, {"Y", 13}, {"N", 0}}) {
        const bool kept_before = !song_untouched;  // what was read of it is in no file
        open_last();
        if (kept_before) run("tap Y");
        run("tap Enter");
        EXPECT_THAT(run.screen(), HasSubstr("DO YOU WiSH TO CONTiNUE?"));
        run(std::string("tap ") + key);
        EXPECT_EQ(event_at(1, 0).note, note) << key;
        EXPECT_EQ(song_untouched, note == 0) << key;
    }
}

TEST_F(Open, AnImportFollowsTheSettingsAndMutesDisabledChannels) {
    // The second put() at 64 writes over the first three of the 32 bytes filled with 0xFF, so the
    // order of the calls matters. Three channels are left in use, and the one with 0x91 has to
    // come out muted.
    const File s3m =
        File().put(28, {0x1A, 0x10}).text(44, "SCRM").put(64, base::Bytes(32, 0xFF)).put(64, {16, 0x91, 18});
    run.files.write("TUNE.S3M", s3m.bytes);
    open_last();
    EXPECT_EQ(songdata.nm_tracks, 3);
    EXPECT_TRUE(tracks.channel_on[1] && !tracks.channel_on[2] && tracks.channel_on[3]);

    // Without the adjustment the import keeps 18 tracks and does not cut them down to the three in
    // use.
    config.adjust_tracks = false;
    open_last();
    EXPECT_EQ(songdata.nm_tracks, 18);
    // A quick save never writes the foreign format back: the song goes beside its source, with the
    // extension changed to q9m.
    run("tap Shift+F2");
    EXPECT_THAT(run.files.names(), ElementsAre("TUNE.S3M", "TUNE.q9m"));
}

TEST_F(Open, ADescriptionIsShownOnlyWhenItIsWanted) {
    run.files.write("a.rad", File(100).text(0, "RAD by REALiTY!!\x10\x80Hello,\x01\x03w\x94rld").bytes);
    open_last();
    EXPECT_THAT(run.screen(), Not(HasSubstr("DESCRiPTiON")));

    config.mod_description = true;
    open_last();
    // X does not close the description, but C below does. Quick load and Shift+Enter then load the
    // same file without showing it, although the setting is still on.
    run("tap X");
    EXPECT_THAT(run.screen(), AllOf(HasSubstr(" RAD DESCRiPTiON "), HasSubstr("║Hello, "), HasSubstr("║   world ")));
    for (const char* script : {"tap C", "tap Shift+F3", "tap F3\n down Shift\n tap Enter\n up Shift"}) {
        run(script);
        EXPECT_THAT(run.screen(), Not(HasSubstr("DESCRiPTiON"))) << script;
    }

    File fmk = File(200).text(0, "FMK!").put(60, {0xF4, 2}).word(100, 150).put(150, {1}).text(151, "Greetings");
    run.files.write("b.fmk", fmk.bytes);
    open_last();
    EXPECT_THAT(run.screen(), AllOf(HasSubstr(" FMK DESCRiPTiON "), HasSubstr("║Greetings           ║")));
}

TEST_F(Open, AWholeBankIsTakenOnlyAfterAYes) {
    const auto song = engine::make_empty_song();
    song->data.instruments[7] = drive::kOrgan;
    run.files.write("bank.q9b", formats::write_q9b(song->data));
    run("tap Ctrl+I");
    // The refusal has to come first, since after a Y the instrument would be filled and the song
    // changed whatever the next answer did.
    for (const bool yes : {false, true}) {
        open_last("Shift+Enter");
        EXPECT_THAT(run.screen(), HasSubstr("ALL UNSAVED INSTRUMENT DATA WiLL BE LOST"));
        run(yes ? "tap Y" : "tap N");
        EXPECT_EQ(base::is_data_empty(songdata.instruments[7]), !yes);
        EXPECT_EQ(song_untouched, !yes);
    }
}

TEST_F(Open, AWholeBankWithMacrosIsTakenOnlyAfterAYes) {
    const auto song = engine::make_empty_song();
    // The length is set in a macro table and not in an instrument, so it arrives only if the
    // macros are loaded along with the bank.
    song->data.fmreg_tables[7].length = 3;
    run.files.write("bank.q9w", formats::write_q9w(song->data));
    run("tap Ctrl+I");
    for (const bool yes : {false, true}) {
        open_last("Shift+Enter");
        EXPECT_THAT(run.screen(), HasSubstr("ALL UNSAVED iNSTRUMENT AND MACRO DATA WiLL BE LOST"));
        run(yes ? "tap Y" : "tap Esc");
        EXPECT_EQ(songdata.fmreg_tables[7].length, yes ? 3 : 0);
        EXPECT_EQ(song_untouched, !yes);
    }
}

TEST_F(Open, LeavingAForeignBankLeadsBackToTheSelector) {
    run.files.write("bank.ibk", File(4000).text(0, "IBK\x1A").put(4, {0x21, 0x21}).text(2052, "lead").bytes);
    run("tap Ctrl+I");
    open_last();
    ASSERT_THAT(run.screen(), AllOf(HasSubstr("lead"), Not(HasSubstr("FiLES FOUND"))));
    // Esc goes back one step, to the file selector, and does not close everything. Of the two
    // Enters below, the first opens the bank again and the second takes an instrument from it,
    // which changes the song.
    run("tap Esc");
    EXPECT_THAT(run.screen(), HasSubstr("FiLES FOUND"));
    run("tap Enter Enter");
    EXPECT_THAT(run.screen(), Not(HasSubstr("FiLES FOUND")));
    EXPECT_FALSE(song_untouched);
}

}  // namespace
}  // namespace tools::test
