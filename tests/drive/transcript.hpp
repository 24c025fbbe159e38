// Just enough of a terminal to tell what a person would see of the console's output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display.hpp"

namespace drive {

using TextRows = std::vector<std::vector<platform::TextCell>>;

// UTF-8, without a line feed.
std::string to_utf8(const std::vector<platform::TextCell>& row);

class Transcript {
public:
    // Takes whole characters and whole escape sequences.
    void feed(std::string_view bytes);

    // All that was written; a cleared screen stays, as in a terminal's history.
    std::string text() const;

    // The lines since the screen was last cleared.
    TextRows page() const;

    // Everything as it came, escape sequences and all.
    const std::string& bytes() const { return bytes_; }

private:
    static constexpr std::uint8_t kDefaultAttribute = 0x07;

    void put(char character);
    void obey(char command, int number);
    void keep_cursor(char command);
    void select_color(int number);

    TextRows lines_{1};
    std::size_t page_start_ = 0;
    std::size_t line_ = 0;
    std::size_t column_ = 0;
    std::uint8_t attribute_ = kDefaultAttribute;
    std::pair<std::size_t, std::size_t> saved_;  // line and column
    std::string bytes_;
};

}  // namespace drive
