// A foreground on one of the backgrounds that several windows and views draw on.
#pragma once

#include "base/settings.hpp"
#include "ui/screen.hpp"

namespace workspace {

inline ui::Attr on_main(int foreground) { return base::colors.main_background + foreground; }
inline ui::Attr on_pattern(int foreground) { return base::colors.pattern_bckg + foreground; }
inline ui::Attr on_dialog(int foreground) { return base::colors.dialog_background + foreground; }
inline ui::Attr on_macro(int foreground) { return base::colors.macro_background + foreground; }

}  // namespace workspace
