/*
 * Shows a fixed list of object names, with the caller's names put in place of some, and turns the
 * chosen row into an object type.
 */
#include "editors/patterns/copy_menu.hpp"

#include "ui/menu.hpp"

namespace editors {

std::optional<workspace::tCOPY_OBJECT> choose_copy_object(std::initializer_list<CopyChoice> choices,
                                                          int& copy_menu_pos) {
    std::vector<std::string> items = {
        "ORDER DEF.",       "ORDER TABLE",        "iNSTRUMENT",  "iNSTRUMENT BANK", "NOTE",    "iNSTRUMENT DEF.",
        "1ST EFFECT",       "2ND EFFECT",         "LiNE",        "TRACK",           "PATTERN", "MARKED BLOCK",
        "MACRO-TABLE LiNE", "MACRO-TABLE COLUMN", "MACRO-TABLE",
    };
    // Rows follow tCOPY_OBJECT, which counts from 1: type 5 replaces items[4]. The cast of the
    // chosen row below relies on the same order.
    for (const CopyChoice& choice : choices) items[choice.type - 1] = choice.name;
    for (std::string& item : items) item.insert(0, " COPY ");

    const ui::MenuResult result =
        ui::Menu(std::move(items), {.title = " COPY OBJECT ", .len = 30, .start = copy_menu_pos});
    if (result.cancelled()) return std::nullopt;
    copy_menu_pos = result.item;
    return static_cast<workspace::tCOPY_OBJECT>(result.item);
}

}  // namespace editors
