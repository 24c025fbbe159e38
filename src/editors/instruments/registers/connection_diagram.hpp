// The picture of how a voice's operators feed one another.
#pragma once

#include "ui/geometry.hpp"

namespace editors::registers {

// `connection` is the option of that group. The box of operator `edited` stands out.
void draw_connection_diagram(ui::Point corner, int connection, int edited);

}  // namespace editors::registers
