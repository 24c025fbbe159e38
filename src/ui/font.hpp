// The screen font: 256 glyphs of 8 x 16 pixels, drawn in assets/font.txt. ui/glyphs.hpp names its symbols.
#pragma once

#include <cstdint>
#include <span>

namespace ui {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;

// The pixel rows of a character from the top; bit 7 is the leftmost pixel.
std::span<const std::uint8_t, kGlyphHeight> glyph_rows(char code);

}  // namespace ui
