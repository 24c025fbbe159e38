/*
 * Checks the built-in manual text itself, without opening the viewer. The text is converted to
 * CP437 and split into lines; the tests then compare its topic and placeholder lines with fixed
 * lists and measure every line as the viewer would show it.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "assets/help.hpp"
#include "base/cp437.hpp"

namespace workspace {
namespace {

constexpr int kViewerWidth = 74;
constexpr char kNotInCodePage = '\0';

std::vector<std::string> manual_lines() {
    // In CP437 one byte is one screen cell, so string sizes serve as widths. A character without a
    // CP437 code becomes a zero byte, which the last test looks for.
    std::istringstream text(base::utf8_to_cp437(assets::help, kNotInCodePage));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> keys_after(std::string_view marker) {
    std::vector<std::string> keys;
    for (const std::string& line : manual_lines()) {
        if (line.starts_with(marker)) keys.push_back(line.substr(marker.size()));
    }
    return keys;
}

// The viewer honours one escape or tag on a line, so any other is left in place.
std::string without_escape(std::string line) {
    struct Escape {
        std::string_view opening;
        std::size_t length;
        std::string_view cells;
    };
    // The lengths cover the whole mark: ~@@ and one escaped character make 4 and leave one cell;
    // @@attr: with 1E,00,2F and the closing @@ makes 7 + 8 + 2 = 17 and leaves none.
    static constexpr Escape kEscapes[] = {
        {"~@@", 4, " "}, {"`@@", 4, " "}, {"@@attr:", 17, ""}, {"@@spec_attr:", 16, ""}};
    for (const Escape& escape : kEscapes) {
        const std::size_t at = line.find(escape.opening);
        if (at != std::string::npos) return line.replace(at, escape.length, escape.cells);
    }
    return line;
}

TEST(ManualText, HasEveryTopicInReadingOrder) {
    EXPECT_EQ(manual_lines().front(), "@topic:general");
    // The order counts too, so a topic added to the manual has to be entered here at the same
    // place.
    EXPECT_THAT(
        keys_after("@topic:"),
        testing::ElementsAreArray(
            {"general",        "note_recorder",        "pattern_order",     "pattern_editor", "block_operations",
             "pattern_list",   "instrument_control",   "instrument_editor", "macro_editor",   "macro_editor_(av)",
             "macro_browser",  "macro_browser_av",     "debug_info",        "remap_dialog",   "rearrange_dialog",
             "replace_dialog", "song_variables",       "file_browser",      "message_board",  "input_field",
             "midiboard",      "instrument_registers", "effects_page1",     "effects_page2",  "effects_page3",
             "effects_page4",  "effects_page5",        "effects_page6",     "effects_page7"}));
}

// A misspelt placeholder would show nothing at all.
TEST(ManualText, UsesThePlaceholdersThatTheViewerKnows) {
    EXPECT_THAT(keys_after("@input:"),
                testing::UnorderedElementsAre("key_comment", "shift_f5", "shift_f8", "shift_f9", "alt_f8"));
}

TEST(ManualText, EveryLineFitsTheViewerWithBalancedMarkup) {
    for (const std::string& source : manual_lines()) {
        SCOPED_TRACE(base::cp437_to_utf8(source));
        const std::string line = without_escape(source);
        const auto tildes = std::count(line.begin(), line.end(), '~');
        const auto backquotes = std::count(line.begin(), line.end(), '`');
        EXPECT_EQ(tildes % 2, 0);
        EXPECT_EQ(backquotes % 2, 0);
        // Markup characters take no cell: ~key~ is 5 bytes but 3 cells wide.
        EXPECT_LE(std::ssize(line) - tildes - backquotes, kViewerWidth);
        // without_escape removes one mark at most, so a second one on the line is found here.
        EXPECT_EQ(line.find("@@"), std::string::npos);
        EXPECT_EQ(line.find(kNotInCodePage), std::string::npos);
    }
}

}  // namespace
}  // namespace workspace
