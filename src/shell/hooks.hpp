// Where the engine and the interface library call upward, to the views and the editors.
#pragma once

namespace shell {

void install_hooks();

}  // namespace shell
