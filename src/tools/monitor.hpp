// The live monitor of the channels and the chip's registers.
#pragma once

namespace tools {

// The caller redraws its own view afterwards.
void DEBUG_INFO();

}  // namespace tools
