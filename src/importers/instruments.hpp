// The single instruments of other programs: CIF, FIN, INS, SBI and SGI. The same reader serves loading and audition.
#pragma once

#include <string>
#include <string_view>

#include "base/bytes.hpp"
#include "engine/song.hpp"
#include "formats/load_result.hpp"

namespace importers {

// INS files have no signature and come in three register orders. Numbered as the setting `force_ins`.
enum class InsLayout { by_size, hsc, sat };

InsLayout configured_ins_layout();

struct ForeignInstrument {
    engine::tZENKOVRA_INS instrument{};
    std::string name;  // empty if the file has none
    bool keeps_perc_voice = true;
};

struct InstrumentImporter {
    std::string_view extension;  // lower case, without the dot
    std::string_view title;      // of the dialog that shows `formats::message_of(error)`
    formats::Loaded<ForeignInstrument> (*read)(base::ByteView file, InsLayout ins_layout);
};

// The importer for an extension as `base::ExtOnly` gives it, or null.
const InstrumentImporter* find_instrument_importer(std::string_view extension);

// Writes the instrument and its name over a slot of the song, whose macros stay. An instrument without a name is
// called after its file.
void store_instrument(engine::tFIXED_SONGDATA& data, int slot, const ForeignInstrument& foreign, std::string_view path);

}  // namespace importers
