// Lets instrument files be heard in the file selector before one is loaded.
#pragma once

#include <string>

#include "ui/keys.hpp"

namespace browsers {

/// The selector's hook, called after every key: a piano key plays the highlighted file.
void fselect_external_proc(const std::string& path, ui::Key key);

}  // namespace browsers
