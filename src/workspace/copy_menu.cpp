/*
 * Offers the kinds of object in a menu and turns the number of the chosen item straight into a
 * `tCOPY_OBJECT`.
 */
#include "workspace/copy_menu.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "base/strings.hpp"
#include "ui/menu.hpp"

namespace workspace {
namespace {

constexpr int kItemLength = 30;

// The order must follow the enum, counted from 1: the fifth item is the note, and `objNote` is 5.
constexpr base::Array1<std::string_view, objMacroTable> kItems{
    " COPY ~O~RDER DEF.",
    " COPY O~R~DER TABLE",
    " COPY ~i~NSTRUMENT",
    " COPY iNSTRUMENT ~B~ANK",
    " COPY ~N~OTE",
    " COPY iN~S~TRUMENT DEF.",
    " COPY ~1~ST EFFECT",
    " COPY ~2~ND EFFECT",
    " COPY ~L~iNE",
    " COPY ~T~RACK",
    " COPY ~P~ATTERN",
    " COPY MARKED BLOC~K~",
    " COPY M~A~CRO-TABLE LiNE",
    " COPY MA~C~RO-TABLE COLUMN",
    " COPY ~M~ACRO-TABLE",
};

}  // namespace

std::optional<tCOPY_OBJECT> choose_copy_object(const std::vector<tCOPY_OBJECT>& offered, int& copy_menu_pos) {
    std::vector<std::string> items;
    for (int object = 1; object <= kItems.size(); ++object) {
        // An item without a hotkey cannot be chosen.
        const bool is_offered = std::find(offered.begin(), offered.end(), object) != offered.end();
        // What is not offered stays in the list without its hotkey marks, since leaving it out
        // would shift the numbers of the items after it.
        items.push_back(is_offered ? std::string(kItems[object]) : base::DeleteChar(kItems[object], '~'));
    }
    const ui::MenuResult result =
        ui::Menu(std::move(items), {.title = " COPY OBJECT ", .len = kItemLength, .start = copy_menu_pos});
    if (result.cancelled()) return std::nullopt;
    // Reached only after a choice, so a cancelled menu leaves the caller's position as it was.
    copy_menu_pos = result.item;
    return static_cast<tCOPY_OBJECT>(result.item);
}

}  // namespace workspace
