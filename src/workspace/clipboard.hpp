// The one clipboard, which all editors share. Each pastes only the kinds of object that it can copy.
#pragma once

#include <array>
#include <cstdint>

#include "engine/song.hpp"

namespace workspace {

// The values 1 to 15 are also the items of the " COPY OBJECT " menu.
enum tCOPY_OBJECT : std::uint8_t {
    objNone,
    objPatternDef,    // pattern_order[0]
    objPatternTable,  // pattern_order
    objInstrument,
    objInstrumentBank,
    objNote,  // this and the next three: the whole event, in pattern[1][0]
    objInstrumentDef,
    objEffect,
    objEffect2,
    objLine,         // pattern[track][0]
    objTrack,        // pattern[1][line]
    objPattern,      // pattern and pattern_name
    objMarkedBlock,  // from pattern[1][0]
    objMacroTableLine,
    objMacroTableColumn,
    objMacroTable,
    objInstrumentWithMacros,
};

enum tMACRO_TABLE_TYPE : std::uint8_t { mttFM_reg_table, mttArpeggio_table, mttVibrato_table };

// Over a megabyte: keep it off the stack.
struct tCLIPBOARD {
    tCOPY_OBJECT object_type;
    std::uint8_t block_width;   // tracks, less one
    std::uint8_t block_height;  // lines, less one
    std::array<std::uint8_t, engine::kOrderEntries> pattern_order;
    engine::Pattern pattern;

    // A single instrument is in element 1.
    engine::PerInstrument<base::BoundedString<32>> instrument_names;  // descriptions only
    engine::PerInstrument<engine::tZENKOVRA_INS> instruments;
    engine::PerInstrument<engine::tREGISTER_TABLE> fmreg_tables;
    engine::tARP_VIB_MACRO_TABLE arp_vib_tables;
    engine::PerInstrument<engine::tDIS_FMREG_COL> dis_fmreg_cols;

    tMACRO_TABLE_TYPE macro_table_type;
    engine::tREGISTER_TABLE fmreg_table;
    engine::tMACRO_TABLE macro_table;
    std::uint8_t fmreg_column;

    base::BoundedString<255> pattern_name;

    // Empties it for a new object, so that nothing of the last one shows through.
    void reset(tCOPY_OBJECT type);

    // Whether it holds one of the pattern editor's objects.
    bool holds_events() const { return object_type >= objNote && object_type <= objMarkedBlock; }
};

extern tCLIPBOARD clipboard;

}  // namespace workspace
