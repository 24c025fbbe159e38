/*
 * Draws the dialog's fixed parts once, then rewrites just the bar and its percentage. A job's
 * progress is turned into a width in cells, and a width that differs too little from the last one
 * drawn is dropped. Each drawing also runs the idle refresh and forces a redraw, so a long job
 * keeps the screen alive by reporting progress.
 */
#include "workspace/progress.hpp"

#include <algorithm>
#include <cstdlib>

#include "base/rounding.hpp"
#include "base/settings.hpp"
#include "base/strings.hpp"
#include "engine/idle.hpp"
#include "ui/display.hpp"
#include "ui/glyphs.hpp"
#include "workspace/attributes.hpp"

namespace workspace {
namespace {

using base::colors;

constexpr int kWindowWidth = ProgressWindow::kBarWidth + 3;
constexpr int kWindowHeight = 3;
constexpr int kPercentWidth = 5;

}  // namespace

ProgressWindow::ProgressWindow(std::string_view title, std::string_view text, std::string_view hint) {
    const auto [x, y] = ui::centered_frame(kWindowWidth, kWindowHeight, title);
    ui::ShowCStr(x + 2, y + 1, text, on_dialog(colors.dialog_text), on_dialog(colors.dialog_hi_text));
    ui::ShowStr(x + kWindowWidth - base::length(hint), y + kWindowHeight, hint, on_dialog(colors.dialog_context));
    // Must be set before the first draw_bar, which places everything relative to it.
    bar_ = {x + 2, y + 2};
    draw_bar(0);
}

void ProgressWindow::show_progress(std::size_t value, std::size_t value_max, int min_change) {
    if (progress_num_steps_ == 0 || value_max == 0) return;
    // In phase 2 of 4 with 50 of 100 done this is 1.5, and 1.5 / 4 of 40 cells gives a width of
    // 15.
    const double phases_done = progress_step_ - 1 + static_cast<double>(value) / static_cast<double>(value_max);
    const int width = base::round_half_even(std::min(phases_done / progress_num_steps_, 1.0) * kBarWidth);
    const int change = std::abs(width - progress_old_width_);
    // Skipped changes add up, since the old width is stored only on drawing. The second test lets
    // the end through: with `min_change` 5, a step from 38 to 40 cells is still drawn.
    if (change >= min_change || (change > 0 && width == kBarWidth)) draw_bar(width);
}

void ProgressWindow::show_complete() { draw_bar(kBarWidth); }

void ProgressWindow::draw_bar(int width) {
    progress_old_width_ = width;
    const std::string percent = base::Num2Str(base::round_half_even(width * 100.0 / kBarWidth)) + '%';
    ui::ShowStr(bar_.x + kBarWidth - kPercentWidth, bar_.y - 1, base::PadStrLeft(percent, kPercentWidth),
                on_dialog(colors.dialog_hi_text));
    // The whole row is painted as empty first, so a bar that became shorter leaves nothing behind.
    ui::ShowStr(bar_.x, bar_.y, base::repeat(ui::glyph::kFullBlock, kBarWidth), on_dialog(colors.dialog_prog_bar1));
    ui::ShowStr(bar_.x, bar_.y, base::repeat(ui::glyph::kFullBlock, width), on_dialog(colors.dialog_prog_bar2));
    engine::idle_refresh();
    ui::force_redraw();
}

}  // namespace workspace
