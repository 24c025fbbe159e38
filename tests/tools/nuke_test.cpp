/*
 * Clears parts of a song through the F4 menu and checks that the chosen part goes and the others
 * stay. fill_every_part gives each part some content, the keys run through the fixture, and
 * parts_left sums up the song as a string of letters and dashes. Whether the menu asks first
 * depends on song_untouched, so that flag is set just before the keys.
 */
#include "engine/instrument_pairs.hpp"
#include "tools/files/fixture.hpp"
#include "workspace/position_bank.hpp"

namespace tools::test {
namespace {

using Nuke = FileCommands;

void fill_every_part() {
    drive::compose_tune();
    engine::set_pattern_description(songdata, 1, "chorus");
    engine::set_instrument_description(songdata, 1, "organ");
    engine::add_4op_flag(songdata, 1);
    engine::update_4op_markers(songdata);
    // A single byte at the very end makes the tables count as filled, and shows whether clearing
    // reaches that far.
    base::writable_bytes_of(songdata.fmreg_tables).back() = 1;
    base::writable_bytes_of(songdata.arp_vib_tables).back() = 1;
    // Comes last, so the song counts as unchanged whatever the calls above did to the flag.
    song_untouched = true;
}

// A letter for each part that holds something.
std::string parts_left() {
    const auto letter = [](bool left, const char* text) { return std::string(left ? text : "-"); };
    return letter(songdata.pattern_order[1] != engine::kOrderJump, "O") +
           letter(!base::is_data_empty(engine::pattern_data[1]), "P") +
           letter(!engine::pattern_description(songdata, 1).empty(), "p") +
           letter(!engine::instrument_description(songdata, 1).empty(), "N") +
           letter(!base::is_data_empty(songdata.instruments), "R") +
           letter(engine::instrument_marker(songdata, 1) == engine::kPairFirstMarker, "4") +
           letter(!base::is_data_empty(songdata.fmreg_tables), "M") +
           letter(!base::is_data_empty(songdata.arp_vib_tables), "V");
}

// Over an unchanged song at once; over unsaved changes after a question, whose default keeps them.
TEST_F(Nuke, ClearsOnlyTheChosenPartAndAsksFirstOverUnsavedChanges) {
    // The order matters: "Enter" takes the entry last chosen, which is V from two cases before, as
    // Esc chooses nothing. R takes the pair marker along with the registers, while N keeps it.
    const struct {
        std::string keys;
        const char* left;
        const char* lost = nullptr;
    } cases[] = {
        {"O", "-PpNR4MV", "PATTERN ORDER"},
        {"P", "O--NR4MV", "PATTERN"},
        {"N", "OPp-R4MV", "iNSTRUMENT NAME"},
        {"R", "OPpN--MV", "iNSTRUMENT REGiSTER"},
        {"M", "OPpNR4-V", "FM-REGiSTER MACRO"},
        {"V", "OPpNR4M-", "ARPEGGiO/ViBRATO MACRO"},
        {"Esc", "OPpNR4MV"},
        {"Enter", "OPpNR4M-"},
        {"A", "--------", "SONG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        fill_every_part();
        run("tap F4 " + c.keys);
        EXPECT_EQ(parts_left(), c.left);
        // Clearing one part is itself a change. After Esc nothing happened, and after A there is a
        // new song.
        EXPECT_EQ(song_untouched, c.keys == "Esc" || c.keys == "A");
        if (!c.lost) continue;

        fill_every_part();
        song_untouched = false;
        // All three refuse, Enter by taking the default. The song stays filled and changed, so the
        // next round is asked again.
        for (const char* answer : {"Enter", "Esc", "N"}) {
            run("tap F4 " + c.keys);
            EXPECT_THAT(run.screen(), HasSubstr(std::string("ALL UNSAVED ") + c.lost + " DATA WiLL BE LOST"));
            run(std::string("tap ") + answer);
            EXPECT_EQ(parts_left(), "OPpNR4MV") << answer;
        }
        run("tap F4 " + c.keys + " Y");
        EXPECT_EQ(parts_left(), c.left);
    }
}

TEST_F(Nuke, AllStartsANewSongAndForgetsNoBankPosition) {
    drive::compose_tune();
    songdata.tempo = 90;
    engine::rows_per_beat_setting = 6;
    engine::tracks.channel_on[2] = false;
    workspace::add_bank_position("drums.bnk?pos", 10, 7);
    workspace::add_bank_position("?message_board?vpos", workspace::kAnyTag, 7);
    save_as("song");
    // Starts playback, so the check for a stopped player has something to prove.
    run("tap F5");
    clear_everything();

    EXPECT_EQ(engine::play_status, engine::isStopped);
    EXPECT_EQ(songdata.tempo, config.init_tempo);
    EXPECT_EQ(songdata.rows_per_beat, 4);
    EXPECT_TRUE(engine::tracks.channel_on[2]);
    EXPECT_THAT(run.screen(), HasSubstr("[NONAME"));
    // The board's position belongs to the song and is back at 1, while the one for the bank file
    // is kept.
    EXPECT_EQ(workspace::get_bank_position("?message_board?vpos"), 1);
    EXPECT_EQ(workspace::get_bank_position("drums.bnk?pos", 10), 7);
}

}  // namespace
}  // namespace tools::test
