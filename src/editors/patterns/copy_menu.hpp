// The menu of all that the clipboard can hold.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "workspace/clipboard.hpp"

namespace editors {

/// An object that an editor can copy, and its name with the hotkey marked.
struct CopyChoice {
    workspace::tCOPY_OBJECT type;
    std::string_view name;
};

/// The other objects are listed but cannot be chosen. The bar starts on `copy_menu_pos`, and a choice is left there.
std::optional<workspace::tCOPY_OBJECT> choose_copy_object(std::initializer_list<CopyChoice> choices,
                                                          int& copy_menu_pos);

}  // namespace editors
