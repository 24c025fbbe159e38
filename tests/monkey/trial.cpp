/*
 * Runs the whole program once in a confined directory, with arguments, song and equipment drawn
 * from dice that the seed sets up. The monkey plays until enough keys are pressed; then the song
 * is saved, read back and compared with the one in memory, and the program is told to quit. Two
 * exceptions steer this: ProgramEnded is caught around each stage, where it may be right or wrong,
 * while Failure travels up to run_trial() and becomes the outcome. The draws come in a fixed
 * order, so adding or moving one changes what a given seed plays.
 */
#include "monkey/trial.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/current_song.hpp"
#include "formats/module.hpp"
#include "monkey/jail.hpp"
#include "monkey/monkey.hpp"
#include "platform/files.hpp"
#include "platform/keyboard.hpp"
#include "workspace/file_state.hpp"

namespace monkey {
namespace {

using namespace engine;

// Looked at between visits, so a trial usually ends somewhat above it.
constexpr int kKeysPerTrial = 5000;
// The mode follows from the seed and not from the dice, so six seeds in a row cover modes 0 to 5;
// seed 13 gives mode 1.
constexpr int kScreenModes = 6;

struct Setting {
    const char* key;
    std::vector<const char*> values;
};

// Must stay above kSettings, which copies it: globals in one source file are built in the order of
// their declaration.
const std::vector<const char*> kSwitch{"on", "off"};

// clang-format off
const Setting kSettings[] = {
    {"comp_text_mode", {"0", "1", "2", "3", "4"}}, {"fps_down_factor", {"1", "10"}}, {"opl_latency", {"1"}},
    {"svga_txt_columns", {"80", "100", "180"}}, {"svga_txt_rows", {"25", "37", "60"}}, {"custom_svga_mode", kSwitch},
    {"init_tempo", {"1", "18", "255"}}, {"init_speed", {"1", "FF"}}, {"init_macro_speedup", {"3", "1000"}},
    {"octave", {"1", "8"}}, {"patt_len", {"1", "2", "255"}}, {"nm_tracks", {"1", "4", "20"}},
    {"backspace_dir", {"2"}}, {"fforward_factor", {"5"}}, {"rewind_factor", {"5"}}, {"force_ins", {"1", "2"}},
    {"pattern_layout", {"1", "2"}}, {"command_typing", {"0", "2"}}, {"ssaver_time", {"0", "0.02"}},
    {"midiboard", kSwitch}, {"mod_description", {"on"}}, {"highlight_controls", kSwitch}, {"use_h_for_b", kSwitch},
    {"linefeed", kSwitch}, {"lf_in_mboard_mode", kSwitch}, {"update_ins", kSwitch}, {"adjust_tracks", kSwitch},
    {"cycle_pattern", kSwitch}, {"keep_track_pos", kSwitch}, {"remember_ins_pos", kSwitch}, {"scroll_bars", kSwitch},
    {"18hz_fix", kSwitch}, {"keep_position", kSwitch}, {"alt_ins_name", kSwitch}, {"trace_by_default", kSwitch},
    {"nosync_by_default", kSwitch}, {"mark_lines", {"on"}}, {"use_large_cursor", kSwitch}, {"accurate_conv", kSwitch},
    {"mouse_disabled", kSwitch}, {"home_dir_path", {"/home/Folder", "/nowhere"}}, {"q9i_default_path", {"/nowhere"}},
};
// clang-format on

std::vector<std::string> choose_arguments(int seed, Dice& dice) {
    std::vector<std::string> arguments{"/cfg:adlib_port=388",
                                       "/cfg:screen_mode=" + std::to_string(seed % kScreenModes)};
    for (const Setting& setting : kSettings) {
        // A setting that loses the toss is left out of the arguments altogether.
        if (dice.one_in(2)) arguments.push_back(std::string("/cfg:") + setting.key + '=' + dice.pick(setting.values));
    }
    return arguments;
}

// The chip has its own tests, and would take most of the time.
platform::headless::Equipment choose_equipment(Dice& dice) {
    // The largest size is listed twice to double its chance.
    constexpr platform::Size kDesktops[] = {{1920, 1080}, {1920, 1080}, {1024, 768}, {640, 480}};
    return {.mute = !dice.one_in(20), .desktop = dice.pick(kDesktops)};
}

// Empty for a new song.
std::string choose_song(const Library& library, Dice& dice) {
    // Rolls 0 and 1 give a new song, 2 and 3 the first of our own, 4 and 5 a foreign one, and 6 to
    // 9 any of our own. Both lists must hold at least one song.
    const int roll = dice.below(10);
    if (roll < 2) return "";
    if (roll < 4) return library.own_songs.front().name;
    return dice.pick(roll < 6 ? library.foreign_songs : library.own_songs).name;
}

// The path is set directly in the workspace, and must be there before the key is pressed. Going
// home afterwards clears away whatever the loading may have opened.
void load(Hands& hands, Monkey& monkey, const std::string& path) {
    workspace::module_path = path;
    hands.tap("Shift+F3");
    monkey.go_home();
}

// The song without what no file keeps: the lists' markers, and the remains of longer texts behind the names.
std::unique_ptr<Song> as_stored(const Song& song) {
    auto copy = std::make_unique<Song>(song);
    tFIXED_SONGDATA& data = copy->data;
    // The texts are read from `song`, not from the copy that is being overwritten.
    data.song_name = song.data.song_name.view();
    data.composer = song.data.composer.view();
    // Instruments count from 1 up to and including kInstruments, patterns from 0 to one below
    // kPatterns.
    for (int i = 1; i <= kInstruments; ++i) data.instrument_names[i] = instrument_description(song.data, i);
    for (int p = 0; p < kPatterns; ++p) data.pattern_names[p] = pattern_description(song.data, p);
    return copy;
}

// Both views must be of the same length, since std::mismatch() here checks only the end of the
// first. The early return also ensures that there is a differing byte to report.
void expect_same(const std::string& what, base::ByteView before, base::ByteView after) {
    if (base::blocks_equal(before, after)) return;
    const auto [was, is] = std::mismatch(before.begin(), before.end(), after.begin());
    throw Failure("byte " + std::to_string(was - before.begin()) + " of " + what + " was " + std::to_string(*was) +
                  " and loads back as " + std::to_string(*is));
}

// Compares with the live current_song, so nothing may change the song between writing the file and
// this call. Both sides go through as_stored(), so that differences no file could keep do not
// count.
void expect_file_holds_the_song(base::ByteView file) {
    const auto loaded = make_empty_song();
    if (!formats::read_q9m(file, {}, *loaded).ok()) throw Failure("the saved song does not load");
    const auto before = as_stored(current_song);
    const auto after = as_stored(*loaded);
    expect_same("the record", base::bytes_of(before->data), base::bytes_of(after->data));
    expect_same("the patterns", base::bytes_of(before->patterns), base::bytes_of(after->patterns));
}

void save_and_check(Hands& hands) {
    for (const char* chord : {"F7", "F2", "Ctrl+Y"}) {
        hands.tap(chord);
        hands.settle();
    }
    // The monkey may have left Caps Lock on, which could change the case of the name typed next,
    // and the file is looked up by its exact name.
    if (platform::shift_flags().caps_lock) hands.tap("CapsLock");
    hands.type("/the last one");
    hands.tap("Enter");
    hands.settle();

    // The name was typed without an extension, which the program is expected to add.
    const auto file = platform::read_file("/the last one.q9m");
    if (!file) throw Failure("the song was not saved");
    expect_file_holds_the_song(*file);
}

void quit(Hands& hands) {
    hands.close_window();
    hands.settle();
    hands.tap("Q");
    // The end should arrive as ProgramEnded during one of these calls. If the wait returns
    // normally, the program is still running, and live() reports that.
    hands.wait(10'000);
}

// False if the program is still running after the moves.
bool ends_during(Hands& hands, auto moves) {
    try {
        moves();
        return false;
    } catch (const ProgramEnded& ended) {
        // An exit code other than 0 is a failure at any stage, even where an end is expected. A
        // Failure thrown by the moves themselves is not caught here and passes through.
        if (ended.code != 0) throw Failure("exit code " + std::to_string(ended.code) + '\n' + hands.console());
        return true;
    }
}

// If the program ends during play, there is no last save to look at, so the song left in memory is
// written out and read back instead. Otherwise saving must leave the program running, and quitting
// must end it.
void live(Hands& hands, Dice& dice, const std::string& song) {
    const auto play = [&] {
        Monkey monkey(hands, dice);
        hands.settle();
        if (!song.empty()) load(hands, monkey, "/home/" + song);
        while (hands.keys_pressed() < kKeysPerTrial) monkey.make_a_visit();
        // Saving starts with fixed keys, so the monkey has to be back from its last visit first.
        monkey.go_home();
    };
    // In its haste the monkey now and then answers the quit question with yes.
    if (ends_during(hands, play)) return expect_file_holds_the_song(formats::write_q9m(songdata, pattern_data));

    if (ends_during(hands, [&] { save_and_check(hands); })) throw Failure("the program ends instead of saving");
    if (!ends_during(hands, [&] { quit(hands); })) throw Failure("the program does not quit");
}

}  // namespace

Outcome run_trial(int seed, const Library& library, const std::string& directory, Log log) {
    // Held in a variable so that it lasts until the trial returns.
    const Jail jail(directory);
    if (!jail.locked() || chdir("/home") != 0) return {kCannotRun};
    setenv("HOME", "/home", /*replace=*/1);

    Dice dice(seed);
    const std::vector<std::string> arguments = choose_arguments(seed, dice);
    const std::string song = choose_song(library, dice);
    if (log == Log::on) {
        for (const std::string& argument : arguments) std::printf("# %s\n", argument.c_str());
        std::printf("# song: %s\n", song.c_str());
    }

    // Outside the try block, so that the handler can still ask for the screen and the number of
    // keys pressed.
    Hands hands(arguments, choose_equipment(dice), log);
    try {
        live(hands, dice, song);
        return {kPassed, hands.keys_pressed()};
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s%s\n", hands.screen().c_str(), failure.what());
        return {kFailed, hands.keys_pressed()};
    }
}

}  // namespace monkey
