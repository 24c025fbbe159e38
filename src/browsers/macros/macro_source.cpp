/*
 * Keeps the macro browsers' places under keys made of the source, the browser and a name, and
 * words the dialogs about lost or replaced tables.
 */
#include "browsers/macros/macro_source.hpp"

#include <algorithm>

#include "browsers/chosen_file.hpp"
#include "ui/dialog.hpp"
#include "workspace/file_state.hpp"
#include "workspace/position_bank.hpp"

namespace browsers {

using namespace workspace;

BrowserPositions::BrowserPositions(const MacroSource& source, std::string_view browser, int rows)
    : prefix_(source.how.from_file ? instrument_path : std::string(kInternalInstrumentData)), rows_(rows) {
    // For a file, the table browser's list place ends up under the path followed by
    // "?macro_av?pos".
    prefix_ += browser;
}

int BrowserPositions::recall(std::string_view name, int last) const {
    // The clamp needs `last` to be at least 1.
    return std::clamp(get_bank_position(prefix_ + std::string(name), rows_), 1, last);
}

void BrowserPositions::remember(std::string_view name, int position) const {
    add_bank_position(prefix_ + std::string(name), rows_, position);
}

// With neither kind set this gives "ViBRATO", so callers test any() first.
std::string kinds_text(TableKinds kinds) {
    if (kinds.arpeggio && kinds.vibrato) return "ARPEGGiO/ViBRATO";
    return kinds.arpeggio ? "ARPEGGiO" : "ViBRATO";
}

void report_missing_tables(TableKinds missing) {
    if (!missing.any()) return;
    ui::Dialog("RELATED ~" + kinds_text(missing) +
                   " DATA~ WAS NOT LOADED!$"
                   "FREE SOME SPACE iN MACRO TABLES AND ~REPEAT THiS ACTiON~$",
               "~O~K$", kMacroLoaderTitle);
}

// "iNSTRUMENT AND" becomes "iNSTRUMENT AND MACRO".
bool confirm_replacing(std::string_view what) { return may_lose(std::string(what) + " MACRO", kMacroLoaderTitle); }

}  // namespace browsers
