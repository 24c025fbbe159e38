// What the two macro browsers show: a bank from a file, or a copy of the song.
#pragma once

#include <string>
#include <string_view>

#include "browsers/macro_bank.hpp"
#include "browsers/macros/import.hpp"
#include "engine/song.hpp"

namespace browsers {

inline constexpr std::string_view kMacroLoaderTitle = " Q9W LOADER ";

struct MacroSource {
    engine::tFIXED_SONGDATA& bank_songdata;
    MacroBankLoading how;
};

// The places at which a browser was left in one source. A list of another length starts afresh.
class BrowserPositions {
public:
    BrowserPositions(const MacroSource& source, std::string_view browser, int rows);

    // From 1 to `last`, whatever was stored.
    int recall(std::string_view name, int last) const;
    void remember(std::string_view name, int position) const;

private:
    std::string prefix_;
    int rows_;
};

// "ARPEGGiO", "ViBRATO" or "ARPEGGiO/ViBRATO".
std::string kinds_text(TableKinds kinds);

// Tells of the tables that found no slot, if there are any.
void report_missing_tables(TableKinds missing);

// Asks before all of some kind of data is replaced.
bool confirm_replacing(std::string_view what);

}  // namespace browsers
