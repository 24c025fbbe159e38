// The console: standard output, which may be a terminal. Its keys, when a program takes them, come through
// keyboard.hpp like any others.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// A VGA text attribute, or none for the terminal's own colours. Only a terminal shows colour, and black as a
// background is left to it.
using ConsoleColor = std::optional<std::uint8_t>;

// Writes code page 437 as UTF-8. Line feed and carriage return do their work; all other codes are glyphs.
void console_write(std::string_view text, ConsoleColor color = {});
void console_write_line(std::string_view text = {}, ConsoleColor color = {});

bool console_is_terminal();

// 80 when the console is no terminal.
int console_columns();

// These do nothing when the console is no terminal.
void console_clear_screen();       // the cursor goes to the top left corner
void console_clear_to_line_end();  // from the cursor on
void console_move_up(int lines);   // to the start of that line

// Keeps the rows above `row` (counted from 1) in place, while those below scroll as lines pass the last one. Row 1
// lets the whole screen scroll again, as every way out of the program does, and a stop by the shell.
void console_keep_rows_above(int row);

// A line of host text, such as a path, on standard output, with its control characters and broken bytes shown as
// base::printable_host_text() shows them: it stays one line and sends the terminal no command. On a terminal it
// starts at the line's start, over what Ctrl+C has left there.
void console_write_host_line(std::string_view text);

// A line of host text on standard error, shown the same way.
void report_problem(std::string_view sentence);

}  // namespace platform
