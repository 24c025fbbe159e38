#include "platform/sdl/scaler.hpp"

#include <algorithm>

#include "platform/host.hpp"

namespace platform::sdl {
namespace {

constexpr int kWhole = 256;

Scaler::Pixel blend(Scaler::Pixel a, Scaler::Pixel b, int share_of_b) {
    const auto mix = [&](Scaler::Pixel mask) {
        return ((a & mask) * (kWhole - share_of_b) + (b & mask) * share_of_b) / kWhole & mask;
    };
    return mix(0xFF00FF) | mix(0x00FF00);
}

}  // namespace

Size fit(Size view, Size space) {
    const int width = std::min(space.width, space.height * view.width / view.height);
    const int height = std::min(space.height, space.width * view.height / view.width);
    return {std::max(width, 1), std::max(height, 1)};
}

Size opening_size(Size view, Size desktop) {
    constexpr int kStepsPerScale = 4;
    constexpr int kTenthsTaken = 9;
    const Size room{desktop.width * kTenthsTaken / 10, desktop.height * kTenthsTaken / 10};
    const int steps = std::min(room.width * kStepsPerScale / view.width, room.height * kStepsPerScale / view.height);
    if (steps >= kStepsPerScale) return {view.width * steps / kStepsPerScale, view.height * steps / kStepsPerScale};
    return view.width <= desktop.width && view.height <= desktop.height ? view : fit(view, desktop);
}

Scaler::Scaler(Size view, Size scaled)
    : view_width_(view.width),
      columns_(taps(view.width, scaled.width)),
      rows_(taps(view.height, scaled.height)),
      blended_(scaled.width) {
    for (Line& line : lines_) line.pixels.resize(scaled.width);
}

// Measured in units of which a source pixel has `to` and a scaled pixel `from`.
std::vector<Scaler::Tap> Scaler::taps(int from, int to) {
    std::vector<Tap> taps(to);
    for (int i = 0; i < to; ++i) {
        const int first = i * from / to;
        const int overhang = (i + 1) * from - (first + 1) * to;
        taps[i] = {.first = first, .share_of_next = std::max(overhang, 0) * kWhole / from};
    }
    return taps;
}

void Scaler::look_at(Source source, const Palette& palette) {
    source_ = source;
    for (Line& line : lines_) line.source_row = -1;
    std::transform(palette.begin(), palette.end(), colors_.begin(), [](Rgb color) {
        return full_range(color.red) << 16 | full_range(color.green) << 8 | full_range(color.blue);
    });
}

std::span<const Scaler::Pixel> Scaler::row(int y) {
    const Tap tap = rows_[y];
    const auto upper = widened(tap.first);
    if (tap.share_of_next == 0) return upper;

    const auto lower = widened(tap.first + 1);
    for (std::size_t x = 0; x < blended_.size(); ++x) blended_[x] = blend(upper[x], lower[x], tap.share_of_next);
    return blended_;
}

std::span<const Scaler::Pixel> Scaler::widened(int source_row) {
    Line& line = lines_[source_row % 2];
    if (line.source_row == source_row) return line.pixels;

    line.source_row = source_row;
    const std::uint8_t* const indexes = source_.top_left + source_row * source_.pitch;
    const auto color = [&](int x) { return colors_[indexes[x]]; };
    const int width = view_width_;
    Pixel* const out = line.pixels.data();

    // A tenth of all the work of a playing tracker is here, so the two usual scales go without the taps.
    if (std::ssize(columns_) == width) {
        for (int x = 0; x < width; ++x) out[x] = color(x);
    } else if (std::ssize(columns_) == 2 * width) {
        for (int x = 0; x < width; ++x) out[2 * x] = out[2 * x + 1] = color(x);
    } else {
        std::transform(columns_.begin(), columns_.end(), out, [&](Tap tap) {
            return tap.share_of_next == 0 ? color(tap.first)
                                          : blend(color(tap.first), color(tap.first + 1), tap.share_of_next);
        });
    }
    return line.pixels;
}

}  // namespace platform::sdl
