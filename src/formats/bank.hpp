// All instruments of a song in one file: the bank (q9b), and the bank with all macro tables (q9w).
#pragma once

#include <memory>

#include "base/bytes.hpp"
#include "engine/song.hpp"
#include "formats/load_result.hpp"
#include "formats/progress.hpp"

namespace formats {

// A bank in memory is a copy of the song's record with the file's content laid over it. So it can be browsed and
// heard like a song, and what a version does not store stays as the song has it. Only disabled macro columns are never
// inherited.
using Bank = std::unique_ptr<engine::tFIXED_SONGDATA>;

Loaded<Bank> read_q9b(base::ByteView file, const engine::tFIXED_SONGDATA& song);
Loaded<Bank> read_q9w(base::ByteView file, const engine::tFIXED_SONGDATA& song);

base::Bytes write_q9b(const engine::tFIXED_SONGDATA& song);
base::Bytes write_q9w(const engine::tFIXED_SONGDATA& song, const ProgressCallback& progress = {});

// The last entry that has a sound or a description; 0 for an empty bank.
int count_bank_instruments(const engine::tFIXED_SONGDATA& bank);

// Copies the registers and the description of one entry. The slot keeps its label and its macro.
void put_bank_instrument(engine::tFIXED_SONGDATA& song, int slot, const engine::tFIXED_SONGDATA& bank, int entry);

// Copies `entry` and the next to `slot` and the next (to the last two at the last slot), and makes those a pair.
void put_bank_pair(engine::tFIXED_SONGDATA& song, int slot, const engine::tFIXED_SONGDATA& bank, int entry);

enum class BankPairs { keep_the_songs, take_the_banks };

// Copies the registers and descriptions of all entries.
void put_bank(engine::tFIXED_SONGDATA& song, const engine::tFIXED_SONGDATA& bank, BankPairs pairs);

}  // namespace formats
