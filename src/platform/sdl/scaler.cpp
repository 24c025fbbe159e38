/*
 * Turns rows of palette indices into scaled rows of colors. The constructor works out once, for
 * each scaled column and row, which source pixel it starts in and what share the next one has.
 * look_at() then supplies a frame's pixels and colors, and must come before any drawing or
 * comparing of rows. Drawing goes across first, in draw_across(), and then down, where draw()
 * blends two finished rows. Successive draw() calls share a cache of two rows, so the source must
 * stay unchanged within a frame.
 */
#include "platform/sdl/scaler.hpp"

#include <algorithm>
#include <cstring>

#include "platform/host.hpp"

namespace platform::sdl {
namespace {

constexpr int kShareBits = 8;
constexpr int kWhole = 1 << kShareBits;

[[gnu::always_inline]] inline Scaler::Pixel blend(Scaler::Pixel a, Scaler::Pixel b, int share_of_b) {
    // Red and blue go through one multiplication: the empty byte above each takes its product, at
    // most FFh x 256, and the mask then drops the fractions. Green would run into them, so it goes
    // separately.
    const auto mix = [&](Scaler::Pixel mask) {
        return ((a & mask) * (kWhole - share_of_b) + (b & mask) * share_of_b) / kWhole & mask;
    };
    return mix(0xFF00FF) | mix(0x00FF00);
}

// The same as blend() for each pixel, whose channels never carry into one another: so it can take them sixteen at a
// time.
void blend_run(const Scaler::Pixel* a, const Scaler::Pixel* b, int count, int share_of_b, Scaler::Pixel* out) {
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    using Channels = std::uint16_t __attribute__((vector_size(32)));
    constexpr int kPixelsAtATime = sizeof(Bytes) / sizeof(Scaler::Pixel);
    // A channel's part of the blend is 255 x 256 at the most, which sixteen bits hold.
    const Channels keep = Channels{} + static_cast<std::uint16_t>(kWhole - share_of_b);
    const Channels take = Channels{} + static_cast<std::uint16_t>(share_of_b);
    int i = 0;
    for (; i + kPixelsAtATime <= count; i += kPixelsAtATime) {
        Bytes from_a;
        Bytes from_b;
        // Copied rather than cast, since a stretch may start at a pixel that is not aligned to
        // sixteen bytes.
        std::memcpy(&from_a, a + i, sizeof from_a);
        std::memcpy(&from_b, b + i, sizeof from_b);
        const Channels mixed =
            (__builtin_convertvector(from_a, Channels) * keep + __builtin_convertvector(from_b, Channels) * take) >>
            kShareBits;
        const Bytes blended = __builtin_convertvector(mixed, Bytes);
        std::memcpy(out + i, &blended, sizeof blended);
    }
    // The last pixels, fewer than four, round down just as the vectors do.
    for (; i < count; ++i) out[i] = blend(a[i], b[i], share_of_b);
}

}  // namespace

Size fit(Size view, Size space) {
    // The tighter side decides: a 320 x 200 view in a space of 1000 x 500 gets min(1000, 800) by
    // min(500, 625), so 800 x 500.
    const int width = std::min(space.width, space.height * view.width / view.height);
    const int height = std::min(space.height, space.width * view.height / view.width);
    return {std::max(width, 1), std::max(height, 1)};
}

Size opening_size(Size view, Size desktop) {
    constexpr int kStepsPerScale = 4;
    constexpr int kTenthsTaken = 9;
    const Size room{desktop.width * kTenthsTaken / 10, desktop.height * kTenthsTaken / 10};
    // In quarters: 320 x 200 on 1920 x 1080 has room for 1728 x 972, so min(21, 19) steps, which
    // is 4.75 times, or 1520 x 950.
    const int steps = std::min(room.width * kStepsPerScale / view.width, room.height * kStepsPerScale / view.height);
    if (steps >= kStepsPerScale) return {view.width * steps / kStepsPerScale, view.height * steps / kStepsPerScale};
    return view.width <= desktop.width && view.height <= desktop.height ? view : fit(view, desktop);
}

Scaler::Scaler(Size view, Size scaled)
    : view_width_(view.width),
      columns_(taps(view.width, scaled.width)),
      rows_(taps(view.height, scaled.height)),
      whole_row_(scaled.width) {
    // Full width from the start, so that no later draw resizes a row while a pointer into it is in
    // use.
    for (Across& line : kept_) line.pixels.resize(scaled.width);
    for (int x = 0; x < scaled.width; ++x) {
        const Tap column = columns_[x];
        column_sources_.push_back(column.first);
        edges_from_.push_back(static_cast<int>(edges_.size()));
        if (column.share_of_next != 0) edges_.push_back({x, column.first, column.share_of_next});
    }
    // One entry past the last column, so that a stretch reaching the right border can look up its
    // end too. For two columns scaled to three, the only edge is at x = 1 and the entries are 0,
    // 0, 1, 1.
    edges_from_.push_back(static_cast<int>(edges_.size()));
}

// Measured in units of which a source pixel has `to` and a scaled pixel `from`.
std::vector<Scaler::Tap> Scaler::taps(int from, int to) {
    std::vector<Tap> taps(to);
    for (int i = 0; i < to; ++i) {
        const int first = i * from / to;
        // How far the scaled pixel reaches past its first source pixel; zero or less means no
        // edge. From 2 to 3, pixel 1 starts in source 0 and reaches 4 - 3 = 1 unit of its 2 into
        // source 1: a share of 128. The last pixel never reaches past the source.
        const int overhang = (i + 1) * from - (first + 1) * to;
        taps[i] = {.first = first, .share_of_next = std::max(overhang, 0) * kWhole / from};
    }
    return taps;
}

void Scaler::look_at(Source source, const Palette& palette) {
    source_ = source;
    // Rows kept from the frame before may hold old pixels or old colors.
    for (Across& line : kept_) line.source_row = -1;
    std::transform(palette.begin(), palette.end(), colors_.begin(), [](Rgb color) {
        return full_range(color.red) << 16 | full_range(color.green) << 8 | full_range(color.blue);
    });
}

Scaler::Columns Scaler::scaled_columns(Columns view_columns) const {
    // Both searches rely on the taps ascending. A blended column belongs to both its neighbors:
    // from 2 to 3, view column 0 gives 0 up to 2 and view column 1 gives 1 up to 3.
    const auto shows_from_first = [&](Tap tap) { return tap.first + (tap.share_of_next != 0) < view_columns.first; };
    const auto shows_up_to_end = [&](Tap tap) { return tap.first < view_columns.end; };
    return {
        static_cast<int>(std::partition_point(columns_.begin(), columns_.end(), shows_from_first) - columns_.begin()),
        static_cast<int>(std::partition_point(columns_.begin(), columns_.end(), shows_up_to_end) - columns_.begin())};
}

bool Scaler::rows_alike(int a, int b) const {
    // Compares palette indices, not colors: different indices of the same color count as
    // different.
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
    // Two different blends are not compared, so false does not prove that the rows differ.
    const std::optional<int> row = only_source_row(y);
    const std::optional<int> above = only_source_row(y - 1);
    return row && above && rows_alike(*row, *above);
}

Scaler::Columns Scaler::source_columns(Columns columns) const {
    // Needs at least one column, which draw() ensures.
    const Tap last = columns_[columns.end - 1];
    return {columns_[columns.first].first, last.first + (last.share_of_next != 0) + 1};
}

// Most pixels lie wholly within one of the view's, so every pixel is first made as if it did, in a loop that does
// nothing else; then those that an edge runs through are blended, unless the two pixels that meet there are alike.
void Scaler::draw_across(const std::uint8_t* line, Columns columns, Pixel* out) const {
    const int first = columns.first;
    for (int x = first; x < columns.end; ++x) out[x - first] = colors_[line[column_sources_[x]]];
    const auto edge = edges_.begin();
    for (const Edge& at : std::span(edge + edges_from_[first], edge + edges_from_[columns.end])) {
        const std::uint8_t left = line[at.source];
        const std::uint8_t right = line[at.source + 1];
        if (left != right) out[at.x - first] = blend(colors_[left], colors_[right], at.share_of_next);
    }
}

const Scaler::Pixel* Scaler::kept(int source_row, Columns columns) {
    for (const int i : {last_kept_, 1 - last_kept_}) {
        const Across& line = kept_[i];
        if (line.source_row == source_row && line.columns.first <= columns.first && columns.end <= line.columns.end) {
            // Marking a hit as the latest makes across() overwrite the other row next.
            last_kept_ = i;
            return &line.pixels[columns.first - line.columns.first];
        }
    }
    return nullptr;
}

const Scaler::Pixel* Scaler::across(int source_row, Columns columns) {
    if (const Pixel* const pixels = kept(source_row, columns)) return pixels;
    last_kept_ = 1 - last_kept_;
    Across& line = kept_[last_kept_];
    line.source_row = source_row;
    line.columns = columns;
    draw_across(source_.top_left + source_row * source_.pitch, columns, line.pixels.data());
    return line.pixels.data();
}

bool Scaler::rows_alike(int a, int b, Columns columns) const {
    const Columns read = source_columns(columns);
    return std::memcmp(source_.top_left + a * source_.pitch + read.first,
                       source_.top_left + b * source_.pitch + read.first, read.end - read.first) == 0;
}

// A row that blends two of the view's that are alike over the columns drawn is the upper one. A row that shows one
// alone is kept only for the next, where that blends it with another.
void Scaler::draw(int y, Columns columns, Pixel* out) {
    if (columns.first >= columns.end) return;
    const int count = columns.end - columns.first;
    const Tap row = rows_[y];
    if (row.share_of_next != 0 && !rows_alike(row.first, row.first + 1, columns)) {
        const Pixel* const upper = across(row.first, columns);
        // The upper row was used last, so making the lower one takes the other slot and `upper`
        // stays valid.
        blend_run(upper, across(row.first + 1, columns), count, row.share_of_next, out);
    } else if (const Pixel* const pixels = kept(row.first, columns)) {
        std::copy_n(pixels, count, out);
    } else if (y + 1 < std::ssize(rows_) && rows_[y + 1].share_of_next != 0) {
        // From 2 rows to 3, row 0 is kept here, row 1 blends it with view row 1, and row 2 copies
        // that one: each is drawn across once.
        std::copy_n(across(row.first, columns), count, out);
    } else {
        draw_across(source_.top_left + row.first * source_.pitch, columns, out);
    }
}

std::span<const Scaler::Pixel> Scaler::row(int y) {
    draw(y, {0, static_cast<int>(columns_.size())}, whole_row_.data());
    return whole_row_;
}

}  // namespace platform::sdl
