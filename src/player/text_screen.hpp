// The text mode: lines on the console. A terminal gets them in colour below a header that stays in place, and its
// last line is rewritten as things change; a file or a pipe gets only the lines that stay. While the picture is shown,
// only the errors are printed.
#pragma once

#include <string_view>

namespace player {

// The cursor goes to the top left corner.
void clear_text_screen();
void print_banner();
void print_syntax();
// The header of the songs' lines. It stays in place while they scroll, until release_header().
void print_key_help();
void release_header();

void print_no_such_file(std::string_view argument);
void print_invalid_module(std::string_view module_path);

// What is printed for a song, in this order.
void print_loading(std::string_view module_path);
void print_playing(std::string_view format, std::string_view module_path);
// `mark` is two characters that tell what the player is doing.
void print_status(std::string_view mark);
void print_stopped(std::string_view format, std::string_view module_path);

}  // namespace player
