// Brings instruments and macro tables from a bank into a song. An instrument names its arpeggio and its vibrato by
// slot, and the song has its own tables in those slots, so each table needs a place and the instrument new numbers.
#pragma once

#include "engine/song.hpp"

namespace browsers {

// The two kinds of shared table: those that are wanted, or those that found no room.
struct TableKinds {
    bool arpeggio = false;
    bool vibrato = false;

    bool any() const { return arpeggio || vibrato; }
    friend bool operator==(const TableKinds&, const TableKinds&) = default;
};

// A slot of each kind; 0 is none.
struct TableSlots {
    int arpeggio = 0;
    int vibrato = 0;

    TableKinds kinds() const { return {arpeggio != 0, vibrato != 0}; }
};

TableSlots table_slots_of(const engine::tFIXED_SONGDATA& song, int instrument);

// The first slot that is empty or holds this very table, else the last one whose table is switched off, else 0.
int get_free_arpeggio_table_idx(const engine::tFIXED_SONGDATA& song, const engine::tARPEGGIO_TABLE& table);
int get_free_vibrato_table_idx(const engine::tFIXED_SONGDATA& song, const engine::tVIBRATO_TABLE& table);

// The last entry in use, at least 1. An FM-register macro alone makes a sound, so it counts.
int count_macro_bank_instruments(const engine::tFIXED_SONGDATA& bank);
// The last slot with a table of either kind; 0 if there is none.
int count_arp_vib_tables(const engine::tFIXED_SONGDATA& bank);

// These return the kinds that found no slot. If there is one, neither table is copied.

// Gives an instrument of the song the tables in the bank's slots.
[[nodiscard]] TableKinds import_tables(engine::tFIXED_SONGDATA& song, int instrument,
                                       const engine::tFIXED_SONGDATA& bank, TableSlots from);

// Without room for its tables the instrument still comes, with the numbers that it had in the bank.
[[nodiscard]] TableKinds import_instrument_with_macros(engine::tFIXED_SONGDATA& song, int instrument,
                                                       const engine::tFIXED_SONGDATA& bank, int entry);

// Replaces all instruments and pairs. The bank's tables join the song's. Reports the first instrument without room.
[[nodiscard]] TableKinds import_whole_bank(engine::tFIXED_SONGDATA& song, const engine::tFIXED_SONGDATA& bank);

// Replaces all tables of these kinds, slot for slot. The instruments keep their numbers.
void import_all_tables(engine::tFIXED_SONGDATA& song, const engine::tFIXED_SONGDATA& bank, TableKinds kinds);

}  // namespace browsers
