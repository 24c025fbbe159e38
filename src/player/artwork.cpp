/*
 * Turns the picture's text asset into a palette and 320 by 200 colour indices, and looks up the
 * small font's glyph rows by character. The picture and the font are each built on first use and
 * kept in function-local statics, so callers get a reference or a span and own nothing.
 */
#include "player/artwork.hpp"

#include <array>
#include <cassert>

#include "assets/player_font.hpp"
#include "assets/player_picture.hpp"
#include "base/strings.hpp"
#include "ui/font.hpp"

namespace player {
namespace {

constexpr char kColorLine = '=';
constexpr char kPixelLine = '|';
constexpr int kSmallGlyphHeight = 8;

std::uint8_t number_at(std::string_view line, int column, int digits) {
    return base::Str2Num(line.substr(column, digits), 10);
}

// Pixels are translated as they are read, so a symbol's colour line has to stand above the pixel
// lines that use it. A symbol without one becomes colour 0.
Picture read_picture(std::string_view art) {
    Picture picture;
    std::array<std::uint8_t, 256> color_of_symbol{};
    for (const std::string_view line : base::split_lines(art)) {
        if (line.starts_with(kColorLine)) {  // "= s iii rr gg bb"
            const std::uint8_t index = number_at(line, 4, 3);
            color_of_symbol[line[2]] = index;
            picture.palette[index] = {number_at(line, 8, 2), number_at(line, 11, 2), number_at(line, 14, 2)};
        } else if (line.starts_with(kPixelLine)) {
            for (const char symbol : line.substr(1)) picture.pixels.push_back(color_of_symbol[symbol]);
        }
    }
    assert(std::ssize(picture.pixels) == kPictureSize.width * kPictureSize.height);
    return picture;
}

}  // namespace

const Picture& backdrop() {
    static const Picture picture = read_picture(assets::player_picture);
    return picture;
}

std::span<const std::uint8_t> small_glyph_rows(char code) {
    static const ui::Font font(assets::player_font, kSmallGlyphHeight);
    return font.rows(code);
}

}  // namespace player
