/*
 * Shows the lines of a description in a centred frame above a single button, and holds the caller
 * until a key dismisses it.
 */
#include "tools/files/description.hpp"

#include "base/settings.hpp"
#include "base/strings.hpp"
#include "ui/keyboard.hpp"
#include "ui/window.hpp"
#include "workspace/attributes.hpp"
#include "workspace/texts.hpp"

namespace tools {
namespace {

using base::colors;
using namespace ui;
using workspace::on_dialog;

constexpr std::string_view kButton = " ~C~ONTiNUE ";

// C is compared by scan code, so it counts whichever character the key yields.
bool continues(Key key) { return key == kEsc || key == kEnter || scan_code_of(key) == Scan::c; }

}  // namespace

void show_description(const importers::Description& description) {
    const Window window;
    const int rows = static_cast<int>(description.lines.size());
    // The two extra rows hold the button and the bottom edge: with 5 lines the text fills y + 1 to
    // y + 5, and the button stands at y + 6.
    const auto [x, y] = centered_frame(description.columns + 1, rows + 2, description.title);

    int row = y;
    for (const std::string& line : description.lines) {
        ShowStr(x + 1, ++row, workspace::showable(line), on_dialog(colors.dialog_context_dis));
    }
    ShowCStr(x + 1 + (description.columns - CStrLen(kButton)) / 2, row + 1, kButton,
             colors.dialog_sel_itm_bckg + colors.dialog_sel_itm, colors.dialog_sel_itm_bckg + colors.dialog_sel_short);

    while (!continues(getkey())) {
    }
}

}  // namespace tools
