// The window that lists the entries of the chosen bank, whatever its format.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/menu.hpp"

namespace browsers {

struct BankList {
    std::vector<std::string> header;  // a rule is drawn below it
    std::vector<std::string> items;
    int width = 0;
    std::string context;
    ui::Selectable selectable = ui::Selectable::all;
    ui::KeyList terminate_keys = {ui::kEsc, ui::kEnter};
    // The bar returns to where it was in this file, unless this number has changed since.
    int entry_count = 0;
    // Called after every key, as a list's `ext_proc`.
    std::function<void(ui::ListMenu& menu, ui::Key keystroke)> lister_external_proc;
};

ui::MenuResult browse_bank(BankList list);

}  // namespace browsers
