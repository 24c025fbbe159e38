/*
 * Checks the configuration reader from two sides. Short texts and command arguments are read, and
 * the global config and colors are compared with the values expected. Then the shipped file is
 * held against the lists in settings.inc and colors.inc. The lists are included repeatedly, with
 * their macros defined anew to yield key names, to spoil variables or to compare them, so a new
 * entry in a list takes part without being named here.
 */
#include <gmock/gmock.h>

#include <set>

#include "base/bytes.hpp"
#include "base/settings.hpp"
#include "base/strings.hpp"
#include "drive/run.hpp"
#include "drive/temp_directory.hpp"
#include "platform/files.hpp"
#include "shell/config_reader.hpp"

namespace {

using base::colors;
using base::config;
using shell::read_config_text;
using testing::HasSubstr;

TEST(Config, TakesOnlyWellFormedValuesInRange) {
    // A refused line leaves the value set before it: octave=9 keeps 2, and a macro speedup of 21
    // keeps 20. An empty number counts as 0. A limit can depend on another setting: with a tempo
    // of 255, a speedup of 4 is refused and 1 remains. A background color goes into the upper four
    // bits, so 3 is stored as 0x30.
    const struct {
        const char* text;
        const int& variable;
        int expected;
    } cases[] = {
        {"  OcTaVe=2   ; a comment", config.octave, 2},
        {"octave=2\r\noctave=7\r\n", config.octave, 7},
        {"octave=2\noctave=9", config.octave, 2},
        {"octave =2\noctave= 2\n\toctave=2\n;octave=2\noctave=02\nxoctave=2", config.octave, 4},
        {"init_tempo=1a", config.init_tempo, 20},
        {"init_speed=1a", config.init_speed, 0x1A},
        {"typematic_rate=5\ntypematic_rate=", config.typematic_rate, 0},
        {"adlib_port=0388\nadlib_port=0\nadlib_port=000220", config.adlib_port, 0x388},
        {"init_macro_speedup=20\ninit_macro_speedup=21", config.init_macro_speedup, 20},
        {"init_tempo=255\ninit_macro_speedup=4", config.init_macro_speedup, 1},
        {"pattern_bckg=3\npattern_bckg=16", colors.pattern_bckg, 0x30},
        {"pattern_line#_m=5", colors.pattern_line_no_m, 5},
    };
    for (const auto& [text, variable, expected] : cases) {
        // The assignment undoes the case before but keeps the object, so the references in the
        // table stay valid.
        config = {};
        read_config_text(text);
        EXPECT_EQ(variable, expected) << text;
    }
}

TEST(Config, ReadsSwitchesScalesAndPalette) {
    // Some values are converted as they are read: 10 becomes 600 for ssaver_time, and 5 becomes
    // 0.5 for decay_bar_fall. A palette line needs two digits in each part and no part above 63,
    // so only the first of the three counts. OFF clears a switch, but "no" does not.
    read_config_text(
        "18hz_fix=OFF\nlinefeed=no\nssaver_time=10\ndecay_bar_fall=5\n"
        "color15=01,02,63\ncolor15=5,10,30\ncolor15=00,64,00\n"
        "svga_txt_rows=30\ncrtc_h_total=7f\ncrtc_h_total=100");
    EXPECT_FALSE(config.fix_18hz);
    EXPECT_TRUE(config.linefeed);
    EXPECT_EQ(config.ssaver_time, 600);
    EXPECT_DOUBLE_EQ(config.decay_bar_fall, 0.5);
    EXPECT_EQ(config.palette[15], (base::tRGB{1, 2, 63}));
    EXPECT_EQ(config.svga_txt_rows, 30);
    EXPECT_EQ(config.crtc_h_total, std::nullopt);
}

TEST(Config, ArgumentsOverrideTheFileAndPathsKeepTheirCase) {
    const drive::TempDirectory directory;
    const std::string long_path = "/" + std::string(300, 'X');
    directory.write("zenkovra.ini",
                    "octave=2\r\ninit_tempo=1a ; x\r\nHOME_DIR_PATH=/My Songs\r\nhome_dir_path=\r\n"
                    "q9t_default_path=" +
                        long_path);
    // An argument without /cfg: sets nothing, so patt_len stays 64. In a path given as an
    // argument, a semicolon and an equals sign are ordinary characters. A closing slash is added
    // only where the path lacks one.
    const std::string arguments[] = {" /CFG:OCTAVE=6 ", "/cfg:Q9M_default_path=/Tunes;A=B/", "patt_len=3"};
    const drive::Run run{[&] { shell::process_config_file(arguments); }};

    EXPECT_THAT(run.console(), HasSubstr("Reading configuration file ... ok"));
    EXPECT_EQ(config.octave, 6);
    EXPECT_EQ(config.init_tempo, 20);
    EXPECT_EQ(config.patt_len, 64);
    EXPECT_EQ(config.home_dir_path, "/My Songs/");
    EXPECT_EQ(config.q9m_default_path, "/Tunes;A=B/");
    EXPECT_EQ(config.q9t_default_path, long_path + '/');
}

std::string shipped_file() {
    return std::string(base::as_text(platform::read_file(PROJECT_ROOT "/zenkovra.ini").value()));
}

TEST(ShippedConfig, HasEveryKeyOnceAndNoOther) {
    const std::string text = shipped_file();
    // A set that keeps duplicates, so a key written twice in the file fails the comparison.
    std::multiset<std::string> found;
    for (std::string_view line : base::split_lines(text)) {
        // A semicolon and a space begin plain remarks. A semicolon directly before a key marks a
        // setting that is commented out, and its key counts as present.
        if (line.starts_with("; ") || line.find('=') == std::string_view::npos) continue;
        if (line.starts_with(';')) line.remove_prefix(1);
        found.emplace(line.substr(0, line.find('=')));
    }
    const std::multiset<std::string> keys{
#define NUMBER(variable, ...) #variable,
#define SCALED(variable, ...) #variable,
#define SWITCH(key, ...) key,
#define CUSTOM(variable, ...) #variable,
#define FOLDER(variable) #variable,
#define PALETTE(key, ...) key,
#include "base/settings.inc"
#define COLOR(key, ...) key,
#include "base/colors.inc"
    };
    EXPECT_THAT(found, testing::ContainerEq(keys));
    EXPECT_THAT(text, HasSubstr("[TROUBLESHOOTiNG]"));
}

// Every variable is spoilt first, so a line that the reader refuses shows up too.
TEST(ShippedConfig, SetsEveryDefault) {
// A default below the minimum cannot come from a line of the file, so that variable is given its
// default here; with -1 it would be reported as wrong.
#define NUMBER(variable, radix, min, max, initial) config.variable = (initial) < (min) ? (initial) : -1;
#define SCALED(variable, ...) config.variable = -1;
#define SWITCH(key, variable, initial) config.variable = !(initial);
#define CUSTOM(...)
#define FOLDER(...)
#define PALETTE(...)
#include "base/settings.inc"
#define COLOR(key, variable, ...) colors.variable = -1;
#include "base/colors.inc"
    // The parts of a color end at 63, so 99 cannot have come from the file.
    config.palette.fill({99, 99, 99});

    read_config_text(shipped_file());

    std::vector<std::string> wrong;
    // Names are collected instead of failing at once, so that one run lists all the wrong
    // settings.
    const auto check = [&](const char* name, bool right) {
        if (!right) wrong.push_back(name);
    };
    const base::Config defaults;
#define CHECK(variable) check(#variable, config.variable == defaults.variable);
#define NUMBER(variable, ...) CHECK(variable)
#define SCALED(variable, ...) CHECK(variable)
#define SWITCH(key, variable, initial) CHECK(variable)
#define CUSTOM(variable, ...) CHECK(variable)
#define FOLDER(variable) CHECK(variable)
#define PALETTE(...)
#include "base/settings.inc"
#define COLOR(key, variable, ...) check(key, colors.variable == base::Colors{}.variable);
#include "base/colors.inc"
    CHECK(palette)
    EXPECT_THAT(wrong, testing::IsEmpty());
}

}  // namespace
