#include "player/text_screen.hpp"

#include <algorithm>
#include <string>

#include "base/cp437.hpp"
#include "base/paths.hpp"
#include "base/strings.hpp"
#include "base/version.hpp"
#include "engine/clock.hpp"
#include "platform/console.hpp"
#include "platform/files.hpp"
#include "player/crash_report.hpp"
#include "player/picture_screen.hpp"
#include "player/status.hpp"
#include "ui/console_text.hpp"
#include "ui/glyphs.hpp"

namespace player {
namespace {

using platform::console_is_terminal;
using ui::Attr;

constexpr Attr kBlue = 0x01, kGrey = 0x07, kDarkGrey = 0x08, kBrightBlue = 0x09, kWhite = 0x0F;

std::string passing_line;  // what `CWrite` has left on the cursor's line
int lines_written = 0;     // since the screen was cleared

// The first row that scrolls as lines pass the last one. The banner and the key help above it stay.
int text_scroll_top = 1;

// The last column stays free: a terminal that has filled it may go on to the next line.
int line_width() { return platform::console_columns() - 1; }

// Writes a line that the next one replaces. If that is a passing line too, it must be as long.
void CWrite(const std::string& text, Attr color) {
    screen_step = "Q9SCRIO:CWrite";
    if (picture_mode || text == passing_line || !console_is_terminal()) return;
    passing_line = text;
    platform::console_write(base::ShortenStrMiddle(text, line_width()) + '\r', color);
}

// Writes a line that stays.
void CWriteLn(std::string_view text = {}, Attr color = kGrey) {
    screen_step = "Q9SCRIO:CWriteLn";
    passing_line.clear();
    platform::console_clear_to_line_end();
    platform::console_write_line(console_is_terminal() ? text.substr(0, line_width()) : text, color);
    ++lines_written;
}

void print_paragraph(std::string_view text) {
    CWriteLn(text);
    CWriteLn();
}

// As it is, since no writer here reads markup.
std::string shown_path(std::string_view path) { return base::displayable_plain(path); }

std::string playing_line(std::string_view format, std::string_view module_path) {
    return "Playing " + std::string(format) + " \"" + shown_path(module_path) + '"';
}

}  // namespace

void clear_text_screen() {
    platform::console_clear_screen();
    lines_written = 0;
}

void print_banner() {
    CWriteLn();
    CWriteLn(base::utf8_to_cp437("  ──┐ ┌── ┌─┐ ┌─╖ ┌─┐ ┌── ┬"), kBrightBlue);
    CWriteLn(base::utf8_to_cp437("  ┌─┘ ├─  │ │ │ ║ ├┬┘ ├─  │"), kBrightBlue);
    CWriteLn(base::utf8_to_cp437("  └── └── ┴ ┴ └─╜ ┴└─ └── └──"), kBrightBlue);
    CWriteLn(std::string("  ZENDREL PLAYER ") + base::kVersion, kBrightBlue);
    CWriteLn();
}

void print_syntax() {
    const std::string program = shown_path(base::NameOnly(platform::program_name()));
    platform::console_write_line("Syntax: " + program + " files|wildcards [files|wildcards{...}] [options]\n" +
                                     "\nCommand-line options:"
                                     "\n  /jukebox    play modules w/ no repeat"
                                     "\n  /gfx        graphical interface"
                                     "\n  /latency    compatibility mode for OPL3 latency",
                                 kGrey);
}

void print_key_help() {
    constexpr std::string_view kKeys =
        "  ~[~SPACE~]~ Fast-Forward ~[~\x11\xC4~]~ Restart ~[~\x11\xC4\xD9~]~ Next ~[~ESC~]~ Quit";
    const std::string rule = base::repeat(ui::glyph::kHorizontal, line_width());
    CWriteLn(rule, kBlue);
    ui::console_show_line(kKeys, kBlue, kBrightBlue, kBlue);
    // Unlike the other lines, it wraps in a narrow terminal rather than lose a key.
    const int length = static_cast<int>(ui::markup_cells(kKeys, kBlue, kBrightBlue, kBlue).size());
    lines_written += std::max(1, (length + platform::console_columns() - 1) / platform::console_columns());
    CWriteLn(rule, kBlue);
    CWriteLn();
    text_scroll_top = lines_written + 1;
    platform::console_keep_rows_above(text_scroll_top);
}

void release_header() {
    text_scroll_top = 1;
    platform::console_keep_rows_above(text_scroll_top);
}

void print_no_such_file(std::string_view argument) {
    print_paragraph("ERROR(2) - No such file \"" + shown_path(argument) + '"');
}

void print_invalid_module(std::string_view module_path) {
    print_paragraph("ERROR(3) - Invalid module (" + shown_path(module_path) + ')');
}

void print_loading(std::string_view module_path) {
    CWrite("Loading \"" + shown_path(module_path) + "\" (please wait)", kGrey);
}

void print_playing(std::string_view format, std::string_view module_path) {
    if (!picture_mode) CWriteLn(playing_line(format, module_path));
}

void print_status(std::string_view mark) { CWrite(status_str().append(mark), kWhite); }

void print_stopped(std::string_view format, std::string_view module_path) {
    if (picture_mode) return;
    if (console_is_terminal()) {
        platform::console_move_up(1);
        CWriteLn(playing_line(format, module_path), kDarkGrey);
    }

    // This line may wrap, since nothing is written over it and its end matters most.
    const std::string time = minutes_and_seconds(static_cast<int>(engine::song_time));
    platform::console_clear_to_line_end();
    platform::console_write_line(shown_path(base::NameWithExt(module_path)) + " [stopped] [" + time + ']', kGrey);
    CWriteLn();
}

}  // namespace player
