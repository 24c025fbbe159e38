// The command line, the loaders and what is printed about each file.
#include "base/strings.hpp"
#include "engine/chip_registers.hpp"
#include "engine/playback.hpp"
#include "importers/fixture.hpp"
#include "player/fixture.hpp"

namespace player::test {
namespace {

using importers::test::File;
using importers::test::hsc;
using importers::test::mtk;
using testing::ElementsAre;

// Neither a display nor a terminal, as in a script, so that the console holds plain lines to
// compare.
constexpr drive::Equipment kPipe{.display = false, .terminal = false};

// The lines of the console that hold a text.
std::vector<std::string> lines_with(const Run& run, std::string_view text) {
    // The split lines are views into this string, so it has to outlive the loop; the lines
    // returned are copies.
    const std::string console = run.console();
    std::vector<std::string> found;
    for (const std::string_view line : base::split_lines(console)) {
        if (line.find(text) != line.npos) found.push_back(base::TrimStr(line));
    }
    return found;
}

// A script can tell from the exit code whether all that it named was played.
TEST_F(Player, EndsWithAnErrorCodeWhenAFileCouldNotBePlayed) {
    base::Bytes damaged = module_of(tune());
    // One flipped byte in the middle leaves the length as it was, so only the contents can tell
    // that the module is broken.
    damaged[damaged.size() / 2] ^= 0xFF;
    files.write("a.q9m", module_of(tune()));
    files.write("damaged.q9m", damaged);
    files.write("empty.q9m", "");
    files.write("notes.txt", "A text file.\n");
    // This makes folder.q9m a directory: the name has the right ending, but there is no module
    // under it.
    files.write("folder.q9m/a.q9m", module_of(tune()));
    files.write("silent.q9m", module_of(tune(0)));
    // One failure decides the code, whether it comes before or after a song that played, and a
    // wildcard without a match counts as one. Esc on a.q9m does not skip the wildcard behind it,
    // so that case fails too. The cases without keys must end by themselves, because nothing plays
    // or because the jukebox is on.
    const struct {
        std::vector<std::string> arguments;
        std::string_view keys;
        int code;
    } cases[] = {
        {{"nosuch.q9m"}, "", kSomeFileNotPlayed},
        {{"folder.q9m"}, "", kSomeFileNotPlayed},
        {{"notes.txt"}, "", kSomeFileNotPlayed},
        {{"empty.q9m"}, "", kSomeFileNotPlayed},
        {{"damaged.q9m"}, "", kSomeFileNotPlayed},
        {{"*.none", "nosuch.q9m", "notes.txt", "empty.q9m", "damaged.q9m"}, "", kSomeFileNotPlayed},
        {{"nosuch.q9m", "a.q9m", "/jukebox"}, "", kSomeFileNotPlayed},
        {{"a.q9m", "damaged.q9m", "/jukebox"}, "", kSomeFileNotPlayed},
        {{"a.q9m", "*.none"}, "wait 500\n tap Esc", kSomeFileNotPlayed},
        {{"a.q9m"}, "wait 500\n tap Esc", 0},
        {{"a.q9m", "a.q9m"}, "wait 500\n tap Enter\n wait 1500\n tap Enter", 0},
        {{"a.q9m", "/jukebox"}, "", 0},
        // A song without a playable order entry was loaded, and it is over at once.
        {{"silent.q9m"}, "", 0},
    };
    for (const auto& c : cases) {
        const std::string named = testing::PrintToString(c.arguments);
        Run run{player::run, c.arguments, kPipe};
        run(c.keys);
        ASSERT_TRUE(run.wait_for_exit()) << named;
        EXPECT_EQ(run.exit_code(), c.code) << named;
        EXPECT_THAT(run.console(), Not(HasSubstr("ABNORMAL"))) << named;
    }
}

// Closing the window ends the program: nothing that was named after the song that played is looked for any more.
TEST_F(Player, EndsWithoutAnErrorCodeWhenTheWindowIsClosed) {
    files.write("a.q9m", module_of(tune()));
    // The wildcard and the missing file come after the song, so looking for either would change
    // the exit code.
    Run run{player::run, {"a.q9m", "*.none", "nosuch.q9m"}};
    run("wait 500");
    run.close_window();
    ASSERT_TRUE(run.wait_for_exit());
    EXPECT_EQ(run.exit_code(), 0);
    EXPECT_THAT(run.console(), Not(HasSubstr("No such file")));
}

TEST_F(Player, PlaysWhatItCanAndReportsTheRest) {
    // The 90 letters of the folder make the path wider than a console row, so the playing line has
    // to be cut to 79 characters, while the stopped line gives the bare file name.
    const std::string song = files.write(std::string(90, 'd') + "/Tune.q9m", module_of(tune()));
    files.write("junk.bin", "no module");
    // A leading slash alone does not make an option: /no/Such.q9m is reported as a missing file,
    // while /unknown brings no error. The case of an option's letters does not matter, and
    // /Latency shows in the choice of the slow write routine.
    Run run{player::run, {song, "junk.bin", "/no/Such.q9m", "/unknown", "/JUKEBOX", "/Latency"}};
    ASSERT_TRUE(run.wait_for_exit());

    EXPECT_EQ(run.exit_code(), kSomeFileNotPlayed);
    EXPECT_GT(drive::peak(run.sound()), kAudible);
    EXPECT_EQ(engine::opl3out, engine::opl_write_slow);
    EXPECT_THAT(lines_with(run, "Playing"), ElementsAre(testing::SizeIs(79)));
    EXPECT_THAT(lines_with(run, "Tune.q9m [stopped] ["), testing::SizeIs(1));
    EXPECT_THAT(lines_with(run, "ERROR"),
                ElementsAre("ERROR(3) - Invalid module (junk.bin)", "ERROR(2) - No such file \"/no/Such.q9m\""));
    EXPECT_THAT(run.console(), testing::AllOf(Not(HasSubstr("Loading")), Not(HasSubstr("Order"))));
}

TEST_F(Player, WritesOnlyTheLinesThatStayIntoAPipe) {
    files.write("a.q9m", module_of(tune()));
    Run run{player::run, {"a.q9m"}, kPipe};
    run("wait 1000");
    EXPECT_THAT(run.console(), testing::EndsWith("\nPlaying ZENDREL W5 module \"a.q9m\"\n"));
    run("tap Enter\n wait 2000");
    EXPECT_THAT(run.console(), testing::EndsWith("\"a.q9m\"\na.q9m [stopped] [00:01]\n\n"));
}

TEST_F(Player, EscLeavesAWildcardOrARunOfNamesAndEnterOnlyTheSong) {
    const base::Bytes song = module_of(tune());
    for (const auto name : {"a.q9m", "B.Q9M", "c.q9m", "d.q9m/inside", "x.one", "y.one", "z.two"})
        files.write(name, song);
    // Enter leaves a.q9m for B.Q9M. Esc there drops c.q9m with the rest of the wildcard, Esc on
    // x.one drops y.one, which belongs to the same run of plain names, and Enter on z.two ends the
    // player. B.Q9M and z.two match although their case differs from the pattern's.
    Run run{player::run, {"*.q9m", "x.one", "y.one", "?.TWO"}};
    for (const std::string key : {"Enter", "Esc", "Esc", "Enter"}) run("tap " + key + "\n wait 1500");

    EXPECT_TRUE(run.ended());
    EXPECT_THAT(lines_with(run, "[stopped]"),
                ElementsAre(HasSubstr("a.q9m"), HasSubstr("B.Q9M"), HasSubstr("x.one"), HasSubstr("z.two")));
}

TEST_F(Player, WildcardsMatchAsADirectorySearchDoes) {
    const base::Bytes song = module_of(tune());
    for (const auto name : {"DEMO.Q9M", "LONGER.Q9M", "README"}) files.write(name, song);
    // A question mark may stand for no letter, so five of them match the four letters of DEMO but
    // not the six of LONGER or README. The pattern *.* also finds README, which has no dot.
    // DEMO.Q9M is thus played twice.
    Run run{player::run, {"?????.*", "*.*"}, kPipe};
    // Enter ends one song a second; the bound keeps a player that does not end from hanging the
    // test.
    for (int second = 0; second < 10 && !run.ended(); ++second) run("tap Enter\n wait 1000");
    EXPECT_THAT(lines_with(run, "[stopped]"), ElementsAre(HasSubstr("DEMO.Q9M"), HasSubstr("DEMO.Q9M"),
                                                          HasSubstr("LONGER.Q9M"), HasSubstr("README")));
}

TEST_F(Player, ShowsNamesAsTheyAre) {
    const std::string name = "My~Song`^$.q9m";
    files.write(name, module_of(tune()));
    Run run{player::run, {name, "Gone~$.Q9M"}, kPipe};
    run("wait 1000\n tap Enter\n wait 1500");
    EXPECT_THAT(lines_with(run, "\""),
                ElementsAre("Playing ZENDREL W5 module \"My~Song`^$.q9m\"", "ERROR(2) - No such file \"Gone~$.Q9M\""));
    EXPECT_THAT(lines_with(run, "[stopped]"), ElementsAre("My~Song`^$.q9m [stopped] [00:01]"));
}

TEST_F(Player, DoesNotStartASongWithoutPatterns) {
    files.write("a.q9m", module_of(tune()));
    files.write("empty.q9m", module_of(tune(0)));
    // The only Enter is for a.q9m: the song without order entries has to end without a key and
    // with no time played.
    Run run{player::run, {"a.q9m", "empty.q9m"}};
    run("wait 1000\n tap Enter\n wait 1200");
    EXPECT_TRUE(run.ended());
    EXPECT_THAT(lines_with(run, "[stopped]"), ElementsAre("a.q9m [stopped] [00:01]", "empty.q9m [stopped] [00:00]"));
}

TEST_F(Player, TellsEveryFormatByItsContent) {
    const auto song = tune();
    const File own = File().append(module_of(song));
    // The files hold little more than the marks by which their format is told; b and c differ only
    // in the text at offset 1062. The contents of f.HSC and m are the same, so this format depends
    // on the ending of the name. The last, n.hsc, is the player's own format with its final two
    // bytes spoilt: it must be refused, and not pass for HSC because of its name.
    const struct {
        std::string_view name;
        File file;
        std::string_view line;
    } cases[] = {
        {"a", File().append(formats::write_q9t(song->data, song->patterns)), "ZENDREL W5 tiny module"},
        {"b", File(1072 + 1728).put(932, {1}).text(1062, "ZeVoKiLuS\x10"), "Amusic module"},
        {"c", File(1072 + 1728).put(932, {1}).text(1062, "PiRuLoT53\x10"), "XMS-Tracker module"},
        {"d",
         File(32 + 1641 + 1728).text(0, "<CUD-FM-File>\x1A\xDE\xE0").text(32 + 1505, "CUD-FM-File - SEND A POSTCARD -"),
         "BoomTracker 4.0 module"},
        {"e", File(905).text(0, "DFM\x1A"), "Digital-FM module"},
        {"f.HSC", hsc(), "HSC AdLib Composer / HSC-Tracker module"},
        {"g", mtk(File(6096)), "MPU-401 trÆkkεr module"},
        {"h", File(85).text(0, "RAD by REALiTY!!\x10\x06").put(19, {1}), "Reality ADlib Tracker module"},
        {"i", File(96).put(28, {0x1A, 0x10}).text(44, "SCRM"), "Scream Tracker 3.x module"},
        {"j", File(256).text(0, "FMK!").put(60, {0xF4, 2}), "FM-Kingtracker module"},
        {"k", File(1103 + 2880).text(0, "SAdT\x01"), "Surprise! AdLib Tracker module"},
        {"l", File(2190).text(0, "SAdT\x09"), "Surprise! AdLib Tracker 2.0 module"},
        {"m", hsc(), "Invalid module (m)"},
        {"n.hsc", File(own).put(own.bytes.size() - 2, {0x55, 0xAA}), "Invalid module (n.hsc)"},
    };
    for (const auto& c : cases) files.write(c.name, c.file.bytes);

    Run run{player::run, {"*"}, kPipe};
    for (int second = 0; second < 60 && !run.ended(); ++second) run("tap Enter\n wait 1000");
    const std::vector<std::string> lines = lines_with(run, " module ");
    ASSERT_EQ(lines.size(), std::size(cases));
    // The wildcard has to yield the names in alphabetical order, so the letters a to n keep the
    // lines in step with the cases.
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_THAT(lines[i], HasSubstr(cases[i].line));
}

TEST_F(Player, EndsAtOnceWithoutArgumentsOrEquipment) {
    // The memory limits are tried from just below: 119 fails the first check, while 120 passes it
    // and leads on to the second, which fails at 8191.
    const struct {
        std::vector<std::string> arguments;
        drive::Equipment equipment;
        int code;
        std::string_view says;
    } cases[] = {
        {{}, {}, 0, " files|wildcards [files|wildcards{...}] [options]\n\nCommand-line options:\n  /jukebox "},
        {{"a"}, {.memory = {119, 8192}}, 1, "ERROR(1) - Insufficient DOS memory!"},
        {{"a"}, {.memory = {120, 8191}}, 1, "ERROR(1) - Insufficient extended memory!"},
        {{"a", "/GFX"}, {.display = false}, 2, "ERROR(2) - Insufficient video equipment!"},
    };
    for (const auto& c : cases) {
        const Run run{player::run, c.arguments, c.equipment};
        EXPECT_EQ(run.exit_code(), c.code);
        EXPECT_THAT(run.console(), HasSubstr(c.says));
    }
}

TEST_F(Player, SaysWhyItIsSilentAndPlaysOn) {
    files.write("a.q9m", module_of(tune()));
    // The missing chip may only be reported on the error output; the song has to go on.
    const Run run{player::run, {"a.q9m"}, {.chip = false}};
    EXPECT_NE(run.errors(), "");
    EXPECT_EQ(engine::play_status, engine::isPlaying);
}

}  // namespace
}  // namespace player::test
