// The window with a progress bar that accompanies loading, saving and the listing of a bank.
#pragma once

#include <cstddef>
#include <string_view>

#include "ui/window.hpp"

namespace workspace {

// Open for as long as it lives.
class ProgressWindow {
public:
    static constexpr int kBarWidth = 40;

    // Shows the empty bar. The hint goes into the bottom line.
    ProgressWindow(std::string_view title, std::string_view text, std::string_view hint = {});

    // For a job of several phases, which count from 1 and share the bar equally.
    void set_phase(int step, int num_steps) {
        progress_step_ = step;
        progress_num_steps_ = num_steps;
    }

    // The current phase has done `value` of `value_max`. The bar is redrawn, and the screen kept alive, when it has
    // changed by `min_change` cells or become full. Nothing happens while `value_max` or the number of phases is 0.
    void show_progress(std::size_t value, std::size_t value_max, int min_change = 1);

    // Fills the bar, wherever the job stands.
    void show_complete();

private:
    void draw_bar(int width);

    ui::Window window_;
    ui::Point bar_;
    int progress_num_steps_ = 1;
    int progress_step_ = 1;
    int progress_old_width_ = 0;
};

}  // namespace workspace
