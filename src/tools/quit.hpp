// The question before the program ends.
#pragma once

namespace tools {

// Answers in `current_key`: Esc, with `quit_program` set, or Enter to go on.
void QUIT_request();

}  // namespace tools
