// Scales the display's view to any size and keeps it sharp: a pixel is blended only where the edge between two of the
// view's pixels runs through it. At a whole scale that is nowhere.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/display.hpp"

namespace platform::sdl {

// The largest size of the view's shape that fits the space.
Size fit(Size view, Size space);

// The size in which a window for the view opens on a desktop with that much usable room: the largest scale in quarter
// steps that fits in about nine tenths of it, or, where not even the view's own size does, as large as fits.
Size opening_size(Size view, Size desktop);

class Scaler {
public:
    using Pixel = std::uint32_t;  // 00RRGGBBh

    struct Source {
        const std::uint8_t* top_left = nullptr;
        int pitch = 0;
    };

    // The scaled columns that a stretch of the view's columns shows in, from `first` up to `end`.
    struct Columns {
        int first = 0;
        int end = 0;
    };

    Scaler(Size view, Size scaled);

    // Starts a frame.
    void look_at(Source source, const Palette& palette);

    // The view's rows that a scaled row is made of.
    int first_source_row(int y) const { return rows_[y].first; }
    int last_source_row(int y) const { return rows_[y].first + (rows_[y].share_of_next != 0); }

    // Whether a scaled row comes out the same as the one above it, from the same or like rows of the view. Valid after
    // look_at().
    bool repeats_row_above(int y) const;

    Columns scaled_columns(Columns view_columns) const;

    // Makes those columns of a scaled row.
    void draw(int y, Columns columns, Pixel* out) const;

    // The whole row. Valid until the next call.
    std::span<const Pixel> row(int y);

private:
    struct Tap {
        int first = 0;
        int share_of_next = 0;  // in 256ths

        bool operator==(const Tap&) const = default;
    };

    static std::vector<Tap> taps(int from, int to);

    // The view's row that a scaled row shows alone, as it does where it blends two that are alike; or none.
    std::optional<int> only_source_row(int y) const;
    bool rows_alike(int a, int b) const;

    int view_width_;
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
    Source source_;
    std::array<Pixel, std::tuple_size_v<Palette>> colors_{};
    std::vector<Pixel> whole_row_;
};

}  // namespace platform::sdl
