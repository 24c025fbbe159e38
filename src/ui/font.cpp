#include "ui/font.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "assets/font.hpp"

namespace ui {
namespace {

constexpr int kGlyphCount = 256;
constexpr int kGlyphsPerStrip = 8;
constexpr char kInk = '#';
constexpr char kPaper = '.';

using Font = std::array<std::array<std::uint8_t, kGlyphHeight>, kGlyphCount>;

bool is_pixel(char c) { return c == kInk || c == kPaper; }

// One line of the art holds the same pixel row of all the glyphs in a strip.
void read_pixel_line(std::string_view line, int line_number, Font& font) {
    const int first_code = line_number / kGlyphHeight * kGlyphsPerStrip;
    int x = 0;
    for (const char c : line) {
        if (!is_pixel(c)) continue;
        if (c == kInk) font.at(first_code + x / kGlyphWidth)[line_number % kGlyphHeight] |= 0x80 >> x % kGlyphWidth;
        ++x;
    }
}

Font read_font(std::string_view art) {
    Font font{};
    int pixel_lines = 0;
    while (!art.empty()) {
        const std::string_view line = art.substr(0, art.find('\n'));
        if (!line.empty() && is_pixel(line.front())) read_pixel_line(line, pixel_lines++, font);
        art.remove_prefix(std::min(line.size() + 1, art.size()));
    }
    return font;
}

}  // namespace

std::span<const std::uint8_t, kGlyphHeight> glyph_rows(char code) {
    static const Font font = read_font(assets::font);
    return font[static_cast<unsigned char>(code)];
}

}  // namespace ui
