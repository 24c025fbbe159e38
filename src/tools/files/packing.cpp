/*
 * Runs long packing work with the processor released, and shows its progress in a window that
 * exists only when a subject was given. Without a window the work still runs, but progress reports
 * and show_complete do nothing.
 */
#include "tools/files/packing.hpp"

#include <string>

#include "base/strings.hpp"
#include "platform/machine.hpp"

namespace tools {
namespace {

constexpr int kCellsPerRedraw = 3;
constexpr int kFullBarMilliseconds = 500;
constexpr int kRefreshMilliseconds = 20;

}  // namespace

Packing::Packing(Direction direction, std::string_view extension, std::string_view subject) {
    if (subject.empty()) return;
    const std::string verb = direction == Direction::compress ? "COMPRESSiNG " : "DECOMPRESSiNG ";
    window_.emplace(" " + base::Upper(extension) + " FiLE ", verb + std::string(subject) + " DATA...");
}

void Packing::run(const std::function<void(const formats::ProgressCallback&)>& work) {
    std::optional<platform::ProcessorReleased> released(std::in_place);
    // The release ends before each drawing, since the timer handler must not run beside screen
    // output, and starts again before the work goes on.
    work([&](const formats::Progress& progress) {
        if (!window_) return;
        released.reset();
        window_->set_phase(progress.step, progress.num_steps);
        window_->show_progress(progress.value, progress.value_max, kCellsPerRedraw);
        released.emplace();
    });
}

void Packing::show_complete() {
    if (!window_) return;
    // Drawing the bar is what keeps the live views going.
    for (int waited = 0; waited < kFullBarMilliseconds; waited += kRefreshMilliseconds) {
        window_->show_complete();
        platform::delay(kRefreshMilliseconds);
    }
}

}  // namespace tools
