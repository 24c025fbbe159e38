/*
 * Draws scroll bars from two arrows, a shaded track and a thumb. `Bar` holds the place, the
 * direction and the writer, so the same drawing code serves both directions, and either draws
 * directly or stays behind open windows. The two functions below it choose between a thumb and a
 * plain track by different rules, and also keep a total of 0 away from the division that places
 * the thumb.
 */
#include "ui/scroll_bar.hpp"

#include <algorithm>
#include <string>

#include "ui/glyphs.hpp"

namespace ui {
namespace {

constexpr int kMinLength = 5;
constexpr int kMinLengthForLongThumb = 13;
constexpr int kLongThumb = 3;

enum Orientation { kHorizontal, kVertical };

struct Bar {
    void (*write)(int x, int y, std::string_view text, Attr attr);
    Orientation orientation;
    Point start;
    int wanted_length;

    bool vertical() const { return orientation == kVertical; }

    int length() const {
        const int room = vertical() ? geometry.hard_maxln - start.y : geometry.hard_maxcol - start.x;
        // The minimum is applied last and so wins over the room on the screen. It leaves three
        // track cells between the arrows.
        return std::max(std::min(wanted_length, room), kMinLength);
    }

    // `offset` counts cells along the bar from its first arrow, in either direction.
    void fill(int offset, int count, char character, Attr attr) const {
        write(start.x + (vertical() ? 0 : offset), start.y + (vertical() ? offset : 0), std::string(count, character),
              attr);
    }

    void draw_track(char character, Attr arrow_attr, Attr track_attr) const {
        fill(0, 1, vertical() ? glyph::kTriangleUp : glyph::kTriangleLeft, arrow_attr);
        fill(1, length() - 2, character, track_attr);
        fill(length() - 1, 1, vertical() ? glyph::kTriangleDown : glyph::kTriangleRight, arrow_attr);
    }

    void draw_with_thumb(int total, int position, Attr bar_attr, Attr thumb_attr) const {
        const int thumb = length() < kMinLengthForLongThumb ? 1 : kLongThumb;
        // The number of steps the thumb can make. With a length of 12 the thumb is 1 and the
        // travel 9; for position 10 of 20 the exact place is 4.5, and (180 + 19) / 40 gives 4.
        // Position 20 gives 9, the last place. `total` must be above 0.
        const int travel = length() - 2 - thumb;
        // The nearest of the thumb's places, the earlier one of two that are equally near.
        const int offset = (2 * std::clamp(position, 0, total) * travel + total - 1) / (2 * total);
        // The track covers the whole bar, so the thumb has to be drawn after it.
        draw_track(glyph::kLightShade, bar_attr, bar_attr);
        fill(1 + offset, thumb, glyph::kDarkShade, thumb_attr);
    }
};

void draw_window_bar(const Bar& bar, int total, int position, Attr bar_attr, Attr thumb_attr) {
    // Up to as many entries as the bar has cells, arrows included, there is no thumb, and the
    // track takes the thumb's colour instead.
    if (total > bar.length()) {
        bar.draw_with_thumb(total, position, bar_attr, thumb_attr);
    } else {
        bar.draw_track(glyph::kMediumShade, bar_attr, thumb_attr);
    }
}

void draw_view_bar(const Bar& bar, int total, int position, Attr bar_attr, Attr thumb_attr) {
    constexpr int kMostCellsPerStep = 4;
    const int least_total = bar.vertical() ? 6 : 5;
    // A thumb appears once there is less than four cells of bar for each step: a length of 40
    // needs a total of 11, as 10 * 4 is not above 40. Very small totals have none, however short
    // the bar.
    if (total * kMostCellsPerStep > bar.length() && total >= least_total) {
        bar.draw_with_thumb(total, position, bar_attr, thumb_attr);
    } else {
        bar.draw_track(glyph::kMediumShade, bar_attr, bar_attr);
    }
}

}  // namespace

void HScrollBar(int x, int y, int length, int total, int position, Attr bar_attr, Attr thumb_attr) {
    draw_window_bar({ShowStr, kHorizontal, {x, y}, length}, total, position, bar_attr, thumb_attr);
}

void VScrollBar(int x, int y, int length, int total, int position, Attr bar_attr, Attr thumb_attr) {
    draw_window_bar({ShowVStr, kVertical, {x, y}, length}, total, position, bar_attr, thumb_attr);
}

void draw_hscroll_bar(int x, int y, int length, int total, int position, Attr bar_attr, Attr thumb_attr) {
    draw_view_bar({ShowStr_skip_window, kHorizontal, {x, y}, length}, total, position, bar_attr, thumb_attr);
}

void draw_vscroll_bar(int x, int y, int length, int total, int position, Attr bar_attr, Attr thumb_attr) {
    draw_view_bar({ShowVStr_skip_window, kVertical, {x, y}, length}, total, position, bar_attr, thumb_attr);
}

}  // namespace ui
