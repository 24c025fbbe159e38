// The screen font: 256 glyphs of 8 x 16 pixels, drawn in assets/font.txt. ui/glyphs.hpp names its symbols.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ui {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;

// A font read from text art. The codes that the art does not reach are blank.
class Font {
public:
    Font(std::string_view art, int height);

    // The pixel rows of a character from the top; bit 7 is the leftmost pixel.
    std::span<const std::uint8_t> rows(char code) const;

private:
    void read_pixel_line(std::string_view line, int line_number);

    int height_;
    std::vector<std::uint8_t> rows_;
};

// The rows of a character of the screen font.
std::span<const std::uint8_t, kGlyphHeight> glyph_rows(char code);

}  // namespace ui
