#include "browsers/macros/import.hpp"

#include <algorithm>

#include "base/bytes.hpp"
#include "engine/instrument_pairs.hpp"
#include "formats/bank.hpp"

namespace browsers {
namespace {

using namespace engine;

template <class Table>
int find_slot(const tARP_VIB_MACRO_TABLE& slots, Table tMACRO_TABLE::*kind, const Table& table) {
    for (int slot = 1; slot <= kMacroSlots; ++slot) {
        const Table& present = slots[slot].*kind;
        if (base::is_data_empty(present) || std::ranges::equal(base::bytes_of(present), base::bytes_of(table))) {
            return slot;
        }
    }
    int slot = kMacroSlots;
    while (slot > 0 && (slots[slot].*kind).length != 0) --slot;
    return slot;
}

void clear_instrument(tFIXED_SONGDATA& song, int instrument) {
    base::zero(song.instruments[instrument]);
    base::zero(song.fmreg_tables[instrument]);
    base::zero(song.dis_fmreg_cols[instrument]);
    set_instrument_description(song, instrument, "");
}

}  // namespace

TableSlots table_slots_of(const tFIXED_SONGDATA& song, int instrument) {
    const tREGISTER_TABLE& macro = song.fmreg_tables[instrument];
    return {macro.arpeggio_table, macro.vibrato_table};
}

int get_free_arpeggio_table_idx(const tFIXED_SONGDATA& song, const tARPEGGIO_TABLE& table) {
    return find_slot(song.arp_vib_tables, &tMACRO_TABLE::arpeggio, table);
}

int get_free_vibrato_table_idx(const tFIXED_SONGDATA& song, const tVIBRATO_TABLE& table) {
    return find_slot(song.arp_vib_tables, &tMACRO_TABLE::vibrato, table);
}

int count_arp_vib_tables(const tFIXED_SONGDATA& bank) {
    int count = kMacroSlots;
    while (count > 0 && base::is_data_empty(bank.arp_vib_tables[count])) --count;
    return count;
}

TableKinds import_tables(tFIXED_SONGDATA& song, int instrument, const tFIXED_SONGDATA& bank, TableSlots from) {
    const TableKinds needed = from.kinds();
    TableSlots to;
    if (needed.arpeggio) to.arpeggio = get_free_arpeggio_table_idx(song, bank.arp_vib_tables[from.arpeggio].arpeggio);
    if (needed.vibrato) to.vibrato = get_free_vibrato_table_idx(song, bank.arp_vib_tables[from.vibrato].vibrato);

    const TableKinds missing{needed.arpeggio && to.arpeggio == 0, needed.vibrato && to.vibrato == 0};
    if (missing.any()) return missing;

    if (needed.arpeggio) {
        song.arp_vib_tables[to.arpeggio].arpeggio = bank.arp_vib_tables[from.arpeggio].arpeggio;
        song.fmreg_tables[instrument].arpeggio_table = to.arpeggio;
    }
    if (needed.vibrato) {
        song.arp_vib_tables[to.vibrato].vibrato = bank.arp_vib_tables[from.vibrato].vibrato;
        song.fmreg_tables[instrument].vibrato_table = to.vibrato;
    }
    return {};
}

TableKinds import_instrument_with_macros(tFIXED_SONGDATA& song, int instrument, const tFIXED_SONGDATA& bank,
                                         int entry) {
    formats::put_bank_instrument(song, instrument, bank, entry);
    song.fmreg_tables[instrument] = bank.fmreg_tables[entry];
    song.dis_fmreg_cols[instrument] = bank.dis_fmreg_cols[entry];
    return import_tables(song, instrument, bank, table_slots_of(bank, entry));
}

TableKinds import_whole_bank(tFIXED_SONGDATA& song, const tFIXED_SONGDATA& bank) {
    const int count = count_macro_bank_instruments(bank);
    TableKinds first_missing;
    for (int i = 1; i <= count; ++i) {
        const TableKinds missing = import_instrument_with_macros(song, i, bank, i);
        if (!first_missing.any()) first_missing = missing;
    }
    for (int i = count + 1; i <= kInstruments; ++i) clear_instrument(song, i);
    song.ins_4op_flags = bank.ins_4op_flags;
    update_4op_markers(song);
    return first_missing;
}

int count_macro_bank_instruments(const tFIXED_SONGDATA& bank) {
    const int voices = std::max(formats::count_bank_instruments(bank), 1);
    int count = kInstruments;
    while (count > voices && bank.fmreg_tables[count].length == 0) --count;
    return count;
}

void import_all_tables(tFIXED_SONGDATA& song, const tFIXED_SONGDATA& bank, TableKinds kinds) {
    for (int slot = 1; slot <= kMacroSlots; ++slot) {
        if (kinds.arpeggio) song.arp_vib_tables[slot].arpeggio = bank.arp_vib_tables[slot].arpeggio;
        if (kinds.vibrato) song.arp_vib_tables[slot].vibrato = bank.arp_vib_tables[slot].vibrato;
    }
}

}  // namespace browsers
