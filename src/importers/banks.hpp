// The instrument banks of other programs: BNK, FIB and IBK. A bank is read once; listing, audition and loading all
// work from its entries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.hpp"
#include "engine/song.hpp"
#include "formats/load_result.hpp"

namespace importers {

inline constexpr int kMaxBankEntries = 4096;

// What a BNK entry says it is for. Which drum, if the bank names one, is the instrument's `perc_voice`.
enum class VoiceKind { melodic, percussion, unknown };

struct BankEntry {
    engine::tZENKOVRA_INS instrument{};
    std::string name;      // trimmed but not filtered; up to 9 characters, in a FIB bank 27
    std::string dos_name;  // FIB only: in capitals, without the extension, up to 8 characters
    VoiceKind voice_kind = VoiceKind::melodic;
    bool in_use = false;
};

struct Bank {
    // In the file's order, free ones included, and at most kMaxBankEntries.
    std::vector<BankEntry> entries;
    // How many entries the bank says it has.
    int declared_entries = 0;
    // The header is good but the rest is not: `entries` ends at the damage, and the bank counts as corrupted.
    bool damaged = false;
};

struct BankImporter {
    std::string_view extension;  // lower case, without the dot
    std::string_view title;      // of the dialog that shows `formats::message_of(error)`
    formats::Loaded<Bank> (*read)(base::ByteView file);
};

// The importer for an extension as `base::ExtOnly` gives it, or null.
const BankImporter* find_bank_importer(std::string_view extension);

// Writes the entry and its name over a slot of the song, whose macros stay.
void store_bank_entry(engine::tFIXED_SONGDATA& data, int slot, const BankEntry& entry);

}  // namespace importers
