// The " COPY OBJECT " menu. It lists the objects of all editors, and each editor offers its own.
#pragma once

#include <optional>
#include <vector>

#include "workspace/clipboard.hpp"

namespace workspace {

// The bar starts on `copy_menu_pos`, and a choice is left there. Nothing after Esc.
std::optional<tCOPY_OBJECT> choose_copy_object(const std::vector<tCOPY_OBJECT>& offered, int& copy_menu_pos);

}  // namespace workspace
