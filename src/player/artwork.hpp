// The picture mode's backdrop and small font, from assets/player_picture.txt and assets/player_font.txt.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/display.hpp"

namespace player {

inline constexpr platform::Size kPictureSize{320, 200};

struct Picture {
    platform::Palette palette{};
    std::vector<std::uint8_t> pixels;  // row by row
};

const Picture& backdrop();

// Eight rows; only the printable ASCII characters, the progress bar's cells and the two arrowheads are drawn.
std::span<const std::uint8_t> small_glyph_rows(char code);

}  // namespace player
