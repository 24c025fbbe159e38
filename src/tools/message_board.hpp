// The song's page of free text.
#pragma once

namespace tools {

void MESSAGE_BOARD();

}  // namespace tools
