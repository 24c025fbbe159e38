#include "platform/sdl/scaler.hpp"

#include <algorithm>
#include <cstring>

#include "platform/host.hpp"

namespace platform::sdl {
namespace {

constexpr int kWhole = 256;

[[gnu::always_inline]] inline Scaler::Pixel blend(Scaler::Pixel a, Scaler::Pixel b, int share_of_b) {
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
      whole_row_(scaled.width) {}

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
    std::transform(palette.begin(), palette.end(), colors_.begin(), [](Rgb color) {
        return full_range(color.red) << 16 | full_range(color.green) << 8 | full_range(color.blue);
    });
}

Scaler::Columns Scaler::scaled_columns(Columns view_columns) const {
    const auto shows_from_first = [&](Tap tap) { return tap.first + (tap.share_of_next != 0) < view_columns.first; };
    const auto shows_up_to_end = [&](Tap tap) { return tap.first < view_columns.end; };
    return {
        static_cast<int>(std::partition_point(columns_.begin(), columns_.end(), shows_from_first) - columns_.begin()),
        static_cast<int>(std::partition_point(columns_.begin(), columns_.end(), shows_up_to_end) - columns_.begin())};
}

bool Scaler::rows_alike(int a, int b) const {
    return a == b ||
           std::memcmp(source_.top_left + a * source_.pitch, source_.top_left + b * source_.pitch, view_width_) == 0;
}

std::optional<int> Scaler::only_source_row(int y) const {
    const Tap row = rows_[y];
    if (row.share_of_next == 0 || rows_alike(row.first, row.first + 1)) return row.first;
    return std::nullopt;
}

bool Scaler::repeats_row_above(int y) const {
    if (y == 0) return false;
    if (rows_[y] == rows_[y - 1]) return true;
    const std::optional<int> row = only_source_row(y);
    const std::optional<int> above = only_source_row(y - 1);
    return row && above && rows_alike(*row, *above);
}

// Most pixels lie wholly within one of the view's, so they take a look-up and no more.
void Scaler::draw(int y, Columns columns, Pixel* out) const {
    const Tap row = rows_[y];
    const std::uint8_t* const upper = source_.top_left + row.first * source_.pitch;
    const std::uint8_t* const lower = row.share_of_next != 0 ? upper + source_.pitch : upper;
    for (int x = columns.first; x < columns.end; ++x) {
        const Tap column = columns_[x];
        const int next = column.first + (column.share_of_next != 0);
        const auto across = [&](const std::uint8_t* line) {
            const Pixel left = colors_[line[column.first]];
            return column.share_of_next == 0 ? left : blend(left, colors_[line[next]], column.share_of_next);
        };
        const Pixel top = across(upper);
        *out++ = row.share_of_next == 0 ? top : blend(top, across(lower), row.share_of_next);
    }
}

std::span<const Scaler::Pixel> Scaler::row(int y) {
    draw(y, {0, static_cast<int>(columns_.size())}, whole_row_.data());
    return whole_row_;
}

}  // namespace platform::sdl
