// The display: a picture of one byte a pixel, seen through a palette of 256 colours. The view may be smaller than the
// picture and is then panned over it. Changes reach the window when the processor is next given away.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

struct Size {
    int width = 0;
    int height = 0;

    bool operator==(const Size&) const = default;
};

struct Point {
    int x = 0;
    int y = 0;

    bool operator==(const Point&) const = default;
};

inline constexpr int kFullIntensity = 63;

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Rgb&) const = default;
};
using Palette = std::array<Rgb, 256>;

// False where no window can be opened.
bool display_present();

// The largest view that a window can show unscaled.
Size desktop_size();

struct DisplayMode {
    Size picture;
    Size view;  // at most the picture's size
    std::string_view title;
};

// Opens the window, or changes its mode. The picture starts as colour 0, not panned; the palette stays.
void open_display(const DisplayMode& mode);
void close_display();

// The picture, row by row; empty while the display is closed. Whoever draws into it names the rows that changed.
std::span<std::uint8_t> pixels();
void mark_rows_changed(int first_row, int count);

// Black at power-on. It can be set and read while the display is closed.
const Palette& palette();
void set_palette(const Palette& colors);

// The picture's pixel that appears in the view's top left corner; it is clamped.
void pan_display(Point origin);

struct TextCell {
    char character = 0;
    std::uint8_t attribute = 0;

    bool operator==(const TextCell&) const = default;
};

// Tells the display which text its picture was drawn from (the whole layout, row by row), so that the script drivers
// and the tests can read the screen. The cells are copied.
void describe_text(std::span<const TextCell> cells, int columns);

}  // namespace platform
