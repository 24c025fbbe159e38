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

    // Makes those columns of a scaled row. Rows are quickest drawn from the top down.
    void draw(int y, Columns columns, Pixel* out);

    // The whole row. Valid until the next call.
    std::span<const Pixel> row(int y);

private:
    struct Tap {
        int first = 0;
        int share_of_next = 0;  // in 256ths

        bool operator==(const Tap&) const = default;
    };

    // A scaled column that an edge between two of the view's columns runs through.
    struct Edge {
        int x = 0;
        int source = 0;  // the view's column left of the edge
        int share_of_next = 0;
    };

    // Scaled columns of a row of the view, blended across but not down.
    struct Across {
        int source_row = -1;
        Columns columns;
        std::vector<Pixel> pixels;
    };

    static std::vector<Tap> taps(int from, int to);

    // The view's columns that those scaled columns are made of.
    Columns source_columns(Columns columns) const;

    // The last two rows of the view drawn across in this frame are kept, for a scaled row that blends two lies between
    // rows that show each alone. kept() gives those columns of a row if they are kept, and null if not; across() gives
    // them either way.
    const Pixel* kept(int source_row, Columns columns);
    const Pixel* across(int source_row, Columns columns);
    void draw_across(const std::uint8_t* line, Columns columns, Pixel* out) const;

    // The view's row that a scaled row shows alone, as it does where it blends two that are alike; or none.
    std::optional<int> only_source_row(int y) const;

    // Over the whole width, or over what those scaled columns are made of.
    bool rows_alike(int a, int b) const;
    bool rows_alike(int a, int b, Columns columns) const;

    int view_width_;
    std::vector<Tap> columns_;
    std::vector<int> column_sources_;  // the view's column that each scaled column shows, or starts with
    std::vector<Edge> edges_;
    std::vector<int> edges_from_;  // for each scaled column and the end: the first of the edges at or after it
    std::vector<Tap> rows_;
    Source source_;
    std::array<Pixel, std::tuple_size_v<Palette>> colors_{};
    std::array<Across, 2> kept_;
    int last_kept_ = 0;  // the one used last
    std::vector<Pixel> whole_row_;
};

}  // namespace platform::sdl
