/*
 * Turns lines of the form "key=value" into writes to the shared settings. A line from the file
 * loses its comment and outer blanks, then its key is looked up in one table, whose matching row
 * names the check to run and the variable to fill. Arguments join the same path at the lookup. The
 * checks work on text alone and report nothing back, so a refused value passes silently. Lines
 * take effect in the order they come, and one check depends on a setting that another line may
 * change.
 */
#include "shell/config_reader.hpp"

#include <algorithm>
#include <optional>

#include "base/bytes.hpp"
#include "base/paths.hpp"
#include "base/settings.hpp"
#include "base/strings.hpp"
#include "base/trace.hpp"
#include "engine/song_queries.hpp"
#include "platform/console.hpp"
#include "platform/display.hpp"
#include "platform/files.hpp"

namespace shell {
namespace {

using base::colors;
using base::config;

constexpr char kFileName[] = "zenkovra.ini";
constexpr std::string_view kArgumentPrefix = "/cfg:";

struct Range {
    int radix, min, max;

    // A longer text is not taken for a number at all. The limit is in decimal digits, whatever the radix.
    bool fits(std::string_view text) const { return text.size() <= base::Num2Str(max).size(); }

    // Both limits are included. With {10, 0, 15}, "15" is read and "16" is refused by its value,
    // while "007" is refused by its length, three characters against the two of "15". Under radix
    // 16 the limit is looser than needed: for a maximum of 255, "FF" has two characters and three
    // are allowed.
    std::optional<int> read(std::string_view text) const {
        if (!fits(text)) return std::nullopt;
        const int value = base::Str2Num(text, radix);
        return value >= min && value <= max ? std::optional(value) : std::nullopt;
    }
};

// One function for each kind of setting. Each takes the text after the "=".

void check_number(std::string_view text, int& variable, Range range) {
    // The address tells which setting is being read, since this one has an upper limit that
    // depends on the tempo. The tempo in force at this moment counts, so a tempo set by a later
    // line does not check the speedup again. `range` is a copy, so the change ends with this call.
    if (&variable == &config.init_macro_speedup) range.max = engine::calc_max_speedup(config.init_tempo);
    variable = range.read(text).value_or(variable);
}

// The limits apply to the whole number as written, before scaling. With limits 0 to 100 and a
// scale of 0.5, "80" is stored as 40.0.
void check_scaled(std::string_view text, double& variable, Range range, double scale) {
    if (const auto value = range.read(text)) variable = *value * scale;
}

// For the custom mode. A value out of range takes back an earlier good one, and so puts that mode out of use.
void validate_number(std::string_view text, std::optional<int>& variable, Range range) {
    // Here the two refusals differ. With a maximum of 63, "64" fits in two characters, fails the
    // range and empties the variable, while "100" is too long and leaves the earlier value alone.
    if (range.fits(text)) variable = range.read(text);
}

// Capitals do not matter, but the word must stand alone: "key= on" passes " on" with its blank,
// which matches neither word and changes nothing.
void check_boolean(std::string_view text, bool& variable) {
    const std::string word = base::Lower(text);
    if (word == "on" || word == "off") variable = word == "on";
}

// The table row supplies the function that moves the index to its place in an attribute. The
// colour is stored already placed, which lets the screen code simply add a background and a
// foreground.
void check_color(std::string_view text, int& variable, int (*place_in_attribute)(int)) {
    constexpr Range kColorIndex{10, 0, 15};
    if (const auto index = kColorIndex.read(text)) variable = place_in_attribute(*index);
}

// "songs" is stored as "songs/" and "songs/" stays as it is, so a file name can follow directly.
// An empty value keeps the earlier folder.
void check_folder(std::string_view text, std::string& variable) {
    if (!text.empty()) variable = std::string(text) + (text.ends_with('/') ? "" : "/");
}

// Takes three decimal components of two characters, such as "08,16,63". The positions count from
// 1, so they start at 1, 4 and 7, with the commas at 3 and 6.
void check_rgb(std::string_view text, int index) {
    base::trace("ZNKVEXT2:process_config_file:check_rgb");
    if (!base::WildcardMatch("??,??,??", text)) return;
    const auto component = [text](int first) {
        return Range{10, 0, platform::kFullIntensity}.read(base::substring(text, first, 2));
    };
    const auto red = component(1), green = component(4), blue = component(7);
    // Nothing is stored until all three are good, so a bad component cannot leave an entry half
    // changed.
    if (!red || !green || !blue) return;
    config.palette[index] = {static_cast<std::uint8_t>(*red), static_cast<std::uint8_t>(*green),
                             static_cast<std::uint8_t>(*blue)};
}

struct Setting {
    std::string_view key;
    void (*read)(std::string_view text);
};

// The key of a palette entry ends in its number.
constexpr int palette_index(std::string_view key) { return (key[key.size() - 2] - '0') * 10 + (key.back() - '0'); }

// The included lists are expanded here into one row per entry. The lambdas capture nothing, which
// is what lets them become plain function pointers; variable and limits are written into their
// bodies. `SETTING` takes its last arguments as "..." because the commas inside {radix, min, max}
// would otherwise split them. For most macros the key is the field's own name, so renaming a field
// changes what users must write. Keys must be in lower case, since the lookup lowers what it
// reads.
constexpr Setting kSettings[] = {
#define SETTING(key, check, ...) {key, [](std::string_view text) { check(text, __VA_ARGS__); }},
#define NUMBER(variable, radix, min, max, initial) SETTING(#variable, check_number, config.variable, {radix, min, max})
#define SCALED(variable, min, max, initial, scale) \
    SETTING(#variable, check_scaled, config.variable, {10, min, max}, scale)
#define SWITCH(key, variable, initial) SETTING(key, check_boolean, config.variable)
#define CUSTOM(variable, radix, min, max) SETTING(#variable, validate_number, config.variable, {radix, min, max})
#define FOLDER(variable) SETTING(#variable, check_folder, config.variable)
#define PALETTE(key, ...) SETTING(key, check_rgb, palette_index(key))
#include "base/settings.inc"
#define COLOR(key, variable, layer, initial) SETTING(key, check_color, colors.variable, base::layer)
#include "base/colors.inc"
#undef SETTING
};
// Adding or removing an entry in the lists needs this count changed too, or the build stops.
static_assert(std::size(kSettings) == 294);

// The line is "key=value" and nothing else: a blank beside the "=" belongs to the key or to the value.
void check_option_data(std::string_view line) {
    base::trace("ZNKVEXT2:check_option_data");
    // The first "=" divides the line, so later ones belong to the value. A line without one, and a
    // key that no row has, are passed over.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    const std::string key = base::Lower(line.substr(0, equals));
    for (const Setting& setting : kSettings) {
        if (setting.key == key) setting.read(line.substr(equals + 1));
    }
}

}  // namespace

void read_config_text(std::string_view text) {
    // Without a ";", find() gives npos and substr() takes the whole line. Arguments do not come
    // through here, so a ";" in one of them stays in its value.
    for (const std::string_view line : base::split_lines(text))
        check_option_data(base::TrimStr(line.substr(0, line.find(';'))));
}

void process_config_file(std::span<const std::string> arguments) {
    base::trace("ZNKVEXT2:process_config_file");
    platform::console_write("Reading configuration file ... ");
    auto file = platform::read_file(kFileName);
    // Tried just when the first read fails, so the two files are never merged. The directory is
    // joined as it is and must bring its own separator.
    if (!file) file = platform::read_file(platform::program_directory() + kFileName);
    platform::console_write_line(file ? "ok" : "not found!");
    if (file) read_config_text(base::as_text(*file));

    for (const std::string& argument : arguments) {
        const std::string option = base::TrimStr(argument);
        // The prefix is compared in lower case, but the rest is cut from the original text, so a
        // folder name keeps its capitals. "/CFG:adlib_port=220" hands on "adlib_port=220".
        if (base::Lower(option).starts_with(kArgumentPrefix)) check_option_data(option.substr(kArgumentPrefix.size()));
    }
}

}  // namespace shell
