/*
 * Reads text art into one byte per pixel row, glyph after glyph in code order, and hands out views
 * of those bytes.
 */
#include "ui/font.hpp"

#include "assets/font.hpp"
#include "base/strings.hpp"

namespace ui {
namespace {

constexpr int kGlyphCount = 256;
constexpr int kGlyphsPerStrip = 8;
constexpr char kInk = '#';
constexpr char kPaper = '.';

bool is_pixel(char c) { return c == kInk || c == kPaper; }

}  // namespace

Font::Font(std::string_view art, int height) : height_(height), rows_(kGlyphCount * height) {
    int pixel_lines = 0;
    for (const std::string_view line : base::split_lines(art)) {
        if (!line.empty() && is_pixel(line.front())) read_pixel_line(line, pixel_lines++);
    }
}

// One line of the art holds the same pixel row of all the glyphs in a strip.
void Font::read_pixel_line(std::string_view line, int line_number) {
    const int first_code = line_number / height_ * kGlyphsPerStrip;
    int x = 0;
    for (const char c : line) {
        // Other characters do not advance x, so gaps between glyphs cost no pixels.
        if (!is_pixel(c)) continue;
        const int code = first_code + x / kGlyphWidth;
        if (c == kInk) rows_.at(code * height_ + line_number % height_) |= 0x80 >> x % kGlyphWidth;
        ++x;
    }
}

std::span<const std::uint8_t> Font::rows(char code) const {
    // Without the cast, codes from 80h up could be negative where char is signed.
    return std::span(rows_).subspan(static_cast<unsigned char>(code) * height_, height_);
}

std::span<const std::uint8_t, kGlyphHeight> glyph_rows(char code) {
    // Built on the first call and kept, so the returned spans stay valid.
    static const Font font(assets::font, kGlyphHeight);
    return font.rows(code).first<kGlyphHeight>();
}

}  // namespace ui
