// The ways into the macro browsers: a bank's file, or the song itself.
#include <memory>

#include "base/trace.hpp"
#include "browsers/chosen_file.hpp"
#include "browsers/macro_bank.hpp"
#include "browsers/macros/instrument_browser.hpp"
#include "browsers/macros/table_browser.hpp"
#include "engine/current_song.hpp"
#include "formats/bank.hpp"
#include "ui/keyboard.hpp"
#include "workspace/change_watch.hpp"
#include "workspace/macro_editor_state.hpp"

namespace browsers {
namespace {

using namespace workspace;
using engine::songdata;

formats::Loaded<formats::Bank> open_bank(MacroBankLoading how) {
    if (!how.from_file) return std::make_unique<engine::tFIXED_SONGDATA>(songdata);
    return read_chosen_file(kMacroLoaderTitle, [](base::ByteView file) { return formats::read_q9w(file, songdata); });
}

// The kinds that the macro editor has asked for, or else the one that its cursor is in.
TableKinds preselected_kinds(MacroBankLoading how) {
    if (how.from_file) return {load_arpeggio_macros, load_vibrato_macros};
    const int field = macro_editor_positions(macro_editor_mode).field;
    return {field >= kFirstArpeggioField && field <= kArpeggioTableField, field >= kFirstVibratoField};
}

void use_bank(const MacroSource& source) {
    if (!source.how.arp_vib_mode) return source.how.browse ? browse_instruments(source) : take_whole_bank(source);
    if (source.how.browse) return browse_tables(source, preselected_kinds(source.how));
    take_all_tables(source, {.arpeggio = true, .vibrato = true});
}

}  // namespace

void q9w_file_loader(MacroBankLoading how) {
    base::trace("ZNKVEXT5:q9w_file_loader");
    const auto bank = open_bank(how);
    if (!bank) return;

    // The macro speed-up can be changed without taking anything.
    const ChangeWatch watch;
    use_bank({**bank, how});
    ui::keyboard_reset_buffer_alt();
}

void MACRO_BROWSER(MacroBrowsing how) {
    q9w_file_loader(
        {.from_file = false, .arp_vib_mode = !how.instrument_part, .instrument_bound = how.instrument_bound});
}

}  // namespace browsers
