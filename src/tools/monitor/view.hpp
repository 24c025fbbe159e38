// The monitor's window: a table with a line for each track, and two status lines.
#pragma once

namespace tools::monitor {

// The numbers are those under which the page is remembered.
enum class Page { overview, registers, macros };
inline constexpr int kPages = 3;

enum class Mode {
    window,     // stays until Esc, and takes keys
    quick_view  // stays while Ctrl and Alt are held
};

// Draws all of it afresh from the engine's state.
void draw(Mode mode, Page page);

}  // namespace tools::monitor
