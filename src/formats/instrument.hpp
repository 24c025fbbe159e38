// One instrument or one four-operator pair in a file of its own: plain (q9i) or with its FM-register macro (q9f).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.hpp"
#include "engine/song.hpp"
#include "formats/load_result.hpp"

namespace formats {

struct StoredInstrument {
    engine::tZENKOVRA_INS instrument{};
    std::string description;
    engine::tREGISTER_TABLE fmreg_table{};  // these two stay empty unless the file has macros
    engine::tDIS_FMREG_COL dis_fmreg_col{};
};

struct InstrumentFile {
    StoredInstrument first;
    std::optional<StoredInstrument> second;  // the other half of a pair
    bool has_macros = false;
    bool knows_pairs = false;  // its version could have held a pair, so a single instrument is meant to be single
    int description_limit = engine::Name::kCapacity;
};

Loaded<InstrumentFile> read_q9i(base::ByteView file);
Loaded<InstrumentFile> read_q9f(base::ByteView file);

// These store the whole pair when the instrument belongs to one.
base::Bytes write_q9i(const engine::tFIXED_SONGDATA& data, int instrument);
base::Bytes write_q9f(const engine::tFIXED_SONGDATA& data, int instrument);

// Puts the file's instrument at `slot`, or its pair there and at the next one (at the last slot: there and at the one
// before), and keeps the list of pairs and its markers in step. What comes without a description is named after
// `path`.
void put_instrument(engine::tFIXED_SONGDATA& data, int slot, const InstrumentFile& file, std::string_view path);

}  // namespace formats
