/*
 * Draws the picture mode into the display's buffer of colour indices. Texts and analyser bars both
 * go through plot, which puts the backdrop back where nothing is drawn and marks only rows that
 * changed. The flag picture_mode gates the drawing, so callers may use these functions in either
 * mode. Opening sets the flag before the title is written, and closing clears it before the fade.
 */
#include "player/picture_screen.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "base/paths.hpp"
#include "base/rounding.hpp"
#include "base/strings.hpp"
#include "engine/analyser.hpp"
#include "engine/clock.hpp"
#include "engine/effect_state.hpp"
#include "platform/machine.hpp"
#include "player/artwork.hpp"
#include "player/crash_report.hpp"
#include "player/status.hpp"
#include "ui/font.hpp"

namespace player {
namespace {

using engine::BarDirection;
using platform::Point;

constexpr std::string_view kTitle = "MELVOSK PLAYER";
constexpr int kFadeSteps = 16;
constexpr int kRetracesToSettle = 20;

constexpr Point kTitleAt{10, 8}, kTimeAt{198, 5}, kProgressAt{8, 155}, kFileNameAt{8, 172}, kPositionAt{8, 186};
constexpr int kShadowColor = 0, kTimeColor = 1, kRestingBarColor = 150, kTitleColor = 160;
constexpr int kProgressColor = 251, kPositionColor = 252, kFileNameColor = 255;

// The analyser. A segment is a black line, three coloured lines and a gap.
constexpr Point kFirstBarFoot{10, 140};
// Bar heights are in picture lines. The tallest, 84, is 17 segments of 5 lines without the last
// gap; the lowest, 2, is a black line and one coloured line.
constexpr int kBarWidth = 10, kBarPitch = 12, kLowestBar = 2, kTallestBar = 84;
constexpr int kSegmentHeight = 5;
constexpr int kSegmentColors[] = {kShadowColor, 251, 252, 253};

constexpr int kSingleWidth = 1, kDoubleWidth = 2;

// In place of a colour.
constexpr int kBackdrop = -1;

void plot(int x, int y, int color) {
    if (x < 0 || x >= kPictureSize.width || y < 0 || y >= kPictureSize.height) return;
    const int offset = y * kPictureSize.width + x;
    const std::uint8_t value = color == kBackdrop ? backdrop().pixels[offset] : color;
    // A row is marked only if the pixel really changes, so drawing the same text again gives the
    // display nothing to update.
    if (std::exchange(platform::pixels()[offset], value) != value) platform::mark_rows_changed(y, 1);
}

// Fills the characters' whole cells, so that a text wipes out the one before it. A shadow may fall into the next cell.
template <class Glyphs>
void draw_text(Point at, std::string_view text, Glyphs glyph_rows, int stretch, int color) {
    if (!picture_mode) return;
    const int cell_width = ui::kGlyphWidth * stretch;
    // Whether a glyph has ink at this point of the text. With glyphs 8 wide at double width, x =
    // 21 is character 21 / 16 = 1 and glyph column 5 / 2 = 2, whose bit is shifted up to 0x80. The
    // test for negative values is needed because the shadow looks one pixel up and to the left.
    const auto is_ink = [&](int x, int y) {
        return x >= 0 && y >= 0 && (glyph_rows(text[x / cell_width])[y] << x % cell_width / stretch & 0x80) != 0;
    };
    const int height = static_cast<int>(glyph_rows(' ').size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < base::length(text) * cell_width; ++x) {
            // Ink goes before shadow, and shadow before backdrop. The loop ends with the last
            // cell, so the last character's shadow is cut off there.
            plot(at.x + x, at.y + y, is_ink(x, y) ? color : is_ink(x - 1, y - 1) ? kShadowColor : kBackdrop);
        }
    }
}

// Text in the screen font, at double width.
void wtext2(Point at, std::string_view text, int color) {
    screen_step = "Q9SCRIO:wtext2";
    draw_text(at, text, ui::glyph_rows, kDoubleWidth, color);
}

// Name and remark share the width of the progress bar: " Loading..." takes 11 of the 38 cells and
// leaves 27 for the name. The padding wipes the remark when the name is drawn again without one.
void draw_name_line(std::string_view module_path, std::string_view remark) {
    constexpr base::tCHARSET kInSmallFont = base::tCHARSET{}.with(' ', '~');
    const std::string name =
        base::FilterStr(base::displayable_plain(base::NameWithExt(module_path)), kInSmallFont, '_');
    const int room = kProgressCells - base::length(remark);
    wtext(kFileNameAt, base::PadStrRight(base::ShortenStrMiddle(name, room), room).append(remark), kFileNameColor);
}

// Rows count upwards from the foot. At height 12, rows 0, 5 and 10 are black, rows 4 and 9 are
// gaps, and everything from row 12 up is backdrop.
int bar_color(int row, int height) {
    const int line = row % kSegmentHeight;
    if (row >= height || line >= std::ssize(kSegmentColors)) return kBackdrop;
    return line != 0 && height == kLowestBar ? kRestingBarColor : kSegmentColors[line];
}

// Goes over the full height each time, so that the rows a falling bar has left return to the
// backdrop.
void draw_decay_bar(int height, int x) {
    for (int row = 0; row < kTallestBar; ++row) {
        const int color = bar_color(row, std::max(height, kLowestBar));
        for (int column = 0; column < kBarWidth; ++column) plot(x + column, kFirstBarFoot.y - row, color);
    }
}

// A step is the rate divided by the timer rate: at 50, a rising bar gains 100 and a falling one
// loses 10, but not below 0. A bar that passes its target turns to falling, and this function
// never turns it back.
void move_bar(engine::NoteBar& bar) {
    constexpr double kRise = 5000, kFall = -500;
    bar.level = std::max(bar.level + (bar.dir == BarDirection::rising ? kRise : kFall) / engine::timer_rate, 0.0);
    if (bar.level <= bar.target) return;
    bar.dir = BarDirection::falling;
    bar.level = std::min<double>(bar.level, engine::kFullVolume);
}

// Scales the backdrop's own palette each time, so rounding does not add up over a fade: a
// component of 40 at step 4 is 40 * 4 / 16 = 10. Step 0 is black and step 16 the full colours. The
// wait for the retrace sets the pace.
void show_palette(int step) {
    const auto dimmed = [=](int component) { return static_cast<std::uint8_t>(component * step / kFadeSteps); };
    platform::Palette palette = backdrop().palette;
    for (platform::Rgb& color : palette) color = {dimmed(color.red), dimmed(color.green), dimmed(color.blue)};
    platform::set_palette(palette);
    platform::WaitRetrace();
}

void open_picture() {
    platform::open_display({.picture = kPictureSize, .view = kPictureSize, .title = kTitle});
    platform::WaitRetrace(kRetracesToSettle);
    std::copy(backdrop().pixels.begin(), backdrop().pixels.end(), platform::pixels().begin());
    platform::mark_rows_changed(0, kPictureSize.height);
    // Must come before wtext, which draws nothing while the flag is off. The title is then in
    // place when the fade begins.
    picture_mode = true;
    wtext(kTitleAt, kTitle, kTitleColor);
    for (int step = 1; step <= kFadeSteps; ++step) show_palette(step);
}

void close_picture() {
    picture_mode = false;
    // Begins at 15, because step 16 is what already shows.
    for (int step = kFadeSteps - 1; step >= 0; --step) show_palette(step);
    platform::close_display();
}

}  // namespace

void toggle_picture_mode() {
    screen_step = "Q9SCRIO:toggle_picture_mode";
    picture_mode ? close_picture() : open_picture();
}

void wtext(Point at, std::string_view text, int color) {
    screen_step = "Q9SCRIO:wtext";
    draw_text(at, text, small_glyph_rows, kSingleWidth, color);
}

void draw_loading_panels(std::string_view module_path) {
    // Two spaces, as wide as the marks shown during play, wipe the last of them.
    draw_panels("  ");
    draw_name_line(module_path, " Loading...");
}

void draw_file_name(std::string_view module_path) { draw_name_line(module_path, ""); }

void draw_panels(std::string_view mark) {
    // The text functions check the mode too; leaving here saves building the strings.
    if (!picture_mode) return;
    wtext2(kTimeAt, play_time_str(), kTimeColor);
    wtext(kProgressAt, progress_bar(), kProgressColor);
    wtext(kPositionAt, status_str_short().append(mark), kPositionColor);
}

void decay_bars_refresh() {
    screen_step = "Q9SCRIO:decay_bars_refresh";
    if (!picture_mode) return;
    int x = kFirstBarFoot.x;
    for (engine::NoteBar& bar : engine::note_bars) {
        move_bar(bar);
        // Scales the level to rows: full volume gives 84, half of it 42. The bars move one step
        // per call, so their speed depends on how often this is called.
        draw_decay_bar(base::round_half_even(bar.level * kTallestBar / engine::kFullVolume), x);
        x += kBarPitch;
    }
}

}  // namespace player
