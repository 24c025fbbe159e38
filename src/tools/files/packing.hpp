// Compression and decompression, which take too long for the sound to wait for them.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "formats/progress.hpp"
#include "workspace/progress.hpp"

namespace tools {

// One such job, with its window open for as long as it lives.
class Packing {
public:
    enum class Direction { compress, decompress };

    // `subject` completes "COMPRESSiNG ... DATA". Without one there is no window.
    Packing(Direction direction, std::string_view extension, std::string_view subject);

    // The timer handler runs beside the work, so the work must touch nothing of the current song or of the screen.
    void run(const std::function<void(const formats::ProgressCallback&)>& work);

    // Fills the bar and leaves it long enough to be seen.
    void show_complete();

private:
    std::optional<workspace::ProgressWindow> window_;
};

}  // namespace tools
