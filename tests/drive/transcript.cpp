/*
 * Replays console output into rows of cells, so that text and colors can be read back. feed() cuts
 * the bytes into line ends, escape sequences and plain runs, and each piece moves the cursor,
 * changes the color or writes at the cursor. Rows are kept when the screen is cleared; only the
 * start of the page moves on.
 */
#include "drive/transcript.hpp"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "base/cp437.hpp"

namespace drive {

std::string to_utf8(const std::vector<platform::TextCell>& row) {
    std::string text;
    for (const auto& cell : row) text += cell.character;
    return base::cp437_to_utf8(text);
}

void Transcript::feed(std::string_view bytes) {
    bytes_.append(bytes);
    while (!bytes.empty()) {
        std::size_t used = 1;
        if (bytes[0] == '\r') {
            column_ = 0;
        } else if (bytes[0] == '\n') {
            column_ = 0;
            if (++line_ == lines_.size()) lines_.emplace_back();
        } else if (bytes.starts_with("\033[")) {
            // In "\033[31m" the search stops at index 4, so 5 bytes are used and 'm' is the
            // command with number 31. Only the first number is read, and a missing one counts as
            // 0.
            used = bytes.find_first_not_of("0123456789;", 2) + 1;
            obey(bytes[used - 1], std::atoi(&bytes[2]));
        } else if (bytes[0] == '\033') {
            used = std::min<std::size_t>(2, bytes.size());
            keep_cursor(bytes[used - 1]);
        } else {
            used = std::min(bytes.find_first_of("\r\n\033"), bytes.size());
            for (const char character : base::utf8_to_cp437(bytes.substr(0, used))) put(character);
        }
        bytes.remove_prefix(used);
    }
}

std::string Transcript::text() const {
    std::string all = to_utf8(lines_.front());
    for (std::size_t line = 1; line < lines_.size(); ++line) all += '\n' + to_utf8(lines_[line]);
    return all;
}

TextRows Transcript::page() const { return {lines_.begin() + page_start_, lines_.end()}; }

void Transcript::put(char character) {
    auto& line = lines_[line_];
    if (column_ >= line.size()) line.resize(column_ + 1);
    line[column_++] = {character, attribute_};
}

void Transcript::obey(char command, int number) {
    switch (command) {
    case 'm': select_color(number); break;
    case 'A': line_ -= std::min<std::size_t>(number, line_ - page_start_); break;
    case 'K': lines_[line_].resize(column_); break;
    case 'J':
        // The page starts on an empty last row, a new one if need be, so what stood before stays
        // in lines_.
        if (!lines_.back().empty()) lines_.emplace_back();
        page_start_ = line_ = lines_.size() - 1;
        column_ = 0;
        break;
    }
}

void Transcript::keep_cursor(char command) {
    constexpr char kSave = '7', kRestore = '8';
    if (command == kSave) saved_ = {line_, column_};
    if (command == kRestore) std::tie(line_, column_) = saved_;
}

// Only the foreground is followed.
void Transcript::select_color(int number) {
    constexpr int kVgaHues[] = {0, 4, 2, 6, 1, 5, 3, 7};
    constexpr int kFirstBright = 90;
    // 31 gives hue 4, and 91 gives 4 + 8 = 12.
    attribute_ = number == 0 ? kDefaultAttribute : kVgaHues[number % 10] + (number >= kFirstBright ? 8 : 0);
}

}  // namespace drive
