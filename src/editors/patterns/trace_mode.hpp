// Trace mode: the key loop that runs while the order box and the pattern view follow playback.
#pragma once

namespace editors {

// Returns when playback stops, at Esc or Enter, or with `quit_program` set; for a stopped song at once.
void PATTERN_trace();

}  // namespace editors
