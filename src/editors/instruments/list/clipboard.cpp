/*
 * Moves instruments between the song and the clipboard, and swaps them within the song. The
 * clipboard's object type decides how much each copy or paste carries, so copy_object resets the
 * clipboard to the new type before it fills any slot. After instrument data changes, the engine is
 * told to reload or reapply it; pasting a name alone skips this.
 */
#include "editors/instruments/list/clipboard.hpp"

#include <string>
#include <utility>

#include "base/trace.hpp"
#include "engine/current_song.hpp"
#include "engine/instrument_pairs.hpp"
#include "engine/voice.hpp"
#include "workspace/audition.hpp"
#include "workspace/editing_state.hpp"
#include "workspace/marks.hpp"

namespace editors::instrument_list {
namespace {

using namespace engine;
using namespace workspace;

// A single instrument lies in slot 1, while a bank uses the instrument numbers themselves as
// slots.
constexpr int kSingleSlot = 1;

void copy_instrument(int instrument, int slot) {
    clipboard.instrument_names[slot] = instrument_description(songdata, instrument);
    clipboard.instruments[slot] = songdata.instruments[instrument];
    // Without macros the macro slots stay unfilled, and paste_instrument stops at the same point,
    // leaving the target's own macro as it was.
    if (clipboard.object_type == objInstrument) return;
    clipboard.fmreg_tables[slot] = songdata.fmreg_tables[instrument];
    clipboard.dis_fmreg_cols[slot] = songdata.dis_fmreg_cols[instrument];
}

void paste_instrument(int slot, int instrument, Contents contents) {
    if (contents != Contents::data) {
        set_instrument_description(songdata, instrument, clipboard.instrument_names[slot].view());
    }
    if (contents == Contents::name) return;
    songdata.instruments[instrument] = clipboard.instruments[slot];
    if (clipboard.object_type == objInstrument) return;
    songdata.fmreg_tables[instrument] = clipboard.fmreg_tables[slot];
    songdata.dis_fmreg_cols[instrument] = clipboard.dis_fmreg_cols[slot];
}

void paste_bank(Contents contents) {
    for (int instrument = 1; instrument <= kInstruments; ++instrument) {
        paste_instrument(instrument, instrument, contents);
        if (contents != Contents::name) reload_instrument(instrument);
    }
    // The arpeggio and vibrato tables belong to the song as a whole, so they are pasted once,
    // after the loop.
    if (contents != Contents::name) songdata.arp_vib_tables = clipboard.arp_vib_tables;
}

void swap_instruments(int a, int b, Contents contents) {
    std::swap(songdata.instruments[a], songdata.instruments[b]);
    std::swap(songdata.fmreg_tables[a], songdata.fmreg_tables[b]);
    reload_instrument(a);
    reload_instrument(b);
    if (contents == Contents::data) return;

    const std::string description = instrument_description(songdata, a);
    set_instrument_description(songdata, a, instrument_description(songdata, b));
    set_instrument_description(songdata, b, description);
}

}  // namespace

void copy_object(tCOPY_OBJECT type) {
    base::trace("ZNKVEXT4:copy_object");
    clipboard.reset(type);
    if (type != objInstrumentBank) return copy_instrument(current_instrument, kSingleSlot);

    for (int instrument = 1; instrument <= kInstruments; ++instrument) copy_instrument(instrument, instrument);
    clipboard.arp_vib_tables = songdata.arp_vib_tables;
}

void paste_object(Contents contents) {
    base::trace("ZNKVEXT4:paste_object");
    if (clipboard.object_type == objInstrumentBank) return paste_bank(contents);
    if (clipboard.object_type != objInstrument && clipboard.object_type != objInstrumentWithMacros) return;

    paste_instrument(kSingleSlot, current_instrument, contents);
    if (contents != Contents::name) reapply_current_instrument();
}

void swap_marked_instruments(Contents contents) {
    if (count_marked_instruments() != 2) return;
    const int a = first_marked_instrument();
    const int b = second_marked_instrument();
    // With pairs 3/4 and 7/8, marks on 4 and 8 swap 3 with 7 and 4 with 8, so each pair stays
    // together. If only one mark lies in a pair, just the two marked instruments change places.
    const auto pair_a = get_4op_pair_of(songdata, a);
    const auto pair_b = get_4op_pair_of(songdata, b);
    if (!pair_a || !pair_b) return swap_instruments(a, b, contents);

    swap_instruments(pair_a->first, pair_b->first, contents);
    swap_instruments(pair_a->second, pair_b->second, contents);
}

}  // namespace editors::instrument_list
