// The parts of the main screen that never change: its frames, labels and scales.
#pragma once

namespace shell {

void PROGRAM_SCREEN_init();

}  // namespace shell
