/*
 * Turns the program's code page 437 text into UTF-8 and terminal sequences and hands the bytes to
 * the host for output. Whether the console is a terminal is asked of the host anew at each call;
 * colours and cursor commands are dropped when it is not. Host text, such as paths, takes another
 * route, through base::printable_host_text().
 */
#include "platform/console.hpp"

#include <algorithm>
#include <atomic>
#include <string>

#include "base/cp437.hpp"
#include "base/paths.hpp"
#include "platform/host.hpp"

namespace platform {
namespace {

constexpr int kPlainColumns = 80;

// The row last given to console_keep_rows_above(), never below 1. Atomic, so that it can be read
// beside the thread that sets it.
std::atomic<int> scroll_top = 1;
constexpr std::string_view kResetColor = "\033[0m";

// A terminal numbers its colours with red in the lowest bit, the VGA with blue.
int terminal_color(int vga_color, int dark_base, int bright_base) {
    // Swaps bits 0 and 2: blue, 1, becomes 4, and red, 4, becomes 1, while green, 2, stays.
    constexpr int kHues[] = {0, 4, 2, 6, 1, 5, 3, 7};
    return (vga_color < 8 ? dark_base : bright_base) + kHues[vga_color % 8];
}

// Attribute 1Eh has foreground 14, which gives 90 + 3, and background 1, which gives 40 + 4: the
// sequence is ESC [93;44m.
std::string select_color(std::uint8_t attribute) {
    std::string sequence = "\033[" + std::to_string(terminal_color(attribute & 0x0F, 30, 90));
    // The attribute's top bit picks a bright background, 100 to 107, and not blinking.
    if (const int background = attribute >> 4) sequence += ';' + std::to_string(terminal_color(background, 40, 100));
    return sequence + 'm';
}

// Converts byte by byte, since the line feed and carriage return would otherwise come out as
// glyphs.
std::string to_host_text(std::string_view text) {
    std::string result;
    for (const char& character : text) {
        const bool is_control = character == '\n' || character == '\r';
        result += is_control ? std::string(1, character) : base::cp437_to_utf8({&character, 1});
    }
    return result;
}

void control_terminal(std::string_view sequence) {
    if (console_is_terminal()) host().write_output(sequence);
}

}  // namespace

void console_write(std::string_view text, ConsoleColor color) {
    std::string bytes = to_host_text(text);
    if (color && !text.empty() && console_is_terminal()) bytes = select_color(*color).append(bytes).append(kResetColor);
    host().write_output(bytes);
}

void console_write_line(std::string_view text, ConsoleColor color) {
    console_write(text, color);
    // Sent apart, after the colour is reset, so that a background colour does not spill into the
    // next line.
    console_write("\n");
}

bool console_is_terminal() { return host().terminal_columns().has_value(); }

int console_columns() { return host().terminal_columns().value_or(kPlainColumns); }

void console_clear_screen() { control_terminal("\033[H\033[2J"); }

void console_clear_to_line_end() { control_terminal("\033[K"); }

void console_move_up(int lines) {
    // A terminal takes a count of 0 as 1, so with nothing to move up only the carriage return is
    // sent.
    control_terminal(lines > 0 ? "\r\033[" + std::to_string(lines) + 'A' : std::string("\r"));
}

void console_keep_rows_above(int row) {
    if (!console_is_terminal()) return;
    scroll_top = std::max(row, 1);
    host().write_output(scroll_region_sequence(scroll_top).view());
}

int terminal_scroll_top() { return scroll_top; }

// The region's margins move the cursor to the top, so it is saved and brought back.
ScrollRegionSequence scroll_region_sequence(int first_row) {
    ScrollRegionSequence sequence;
    const auto add = [&](std::string_view text) {
        for (const char c : text) sequence.bytes[sequence.size++] = c;
    };
    // ESC 7 saves the cursor and ESC 8 restores it. Row 5 gives ESC [5r between them; row 1 leaves
    // the number out, which resets the margins to the whole screen.
    add("\0337\033[");
    if (first_row > 1) {
        char digits[12];
        int count = 0;
        // Digits come out lowest first and are then added backwards: 25 is stored as 5, 2. The
        // largest int has ten, so twelve places are enough.
        for (int rest = first_row; rest > 0; rest /= 10) digits[count++] = static_cast<char>('0' + rest % 10);
        while (count > 0) add({&digits[--count], 1});
    }
    add("r\0338");
    return sequence;
}

void console_write_host_line(std::string_view text) {
    const std::string_view line_start = console_is_terminal() ? "\r" : "";
    // The carriage return is put in front after the conversion, which would show it as a control
    // character.
    host().write_output(std::string(line_start) + base::printable_host_text(text) + '\n');
}

void report_problem(std::string_view sentence) { host().write_error(base::printable_host_text(sentence) + '\n'); }

}  // namespace platform
