// The twenty places that the macro editor's cursor can be in: for each table the values of its header, then its rows.
#pragma once

#include <string_view>

#include "workspace/clipboard.hpp"
#include "workspace/macro_editor_state.hpp"

namespace editors::macros {

using Table = workspace::tMACRO_TABLE_TYPE;
using workspace::mttArpeggio_table, workspace::mttFM_reg_table, workspace::mttVibrato_table;

inline constexpr Table kTables[] = {mttFM_reg_table, mttArpeggio_table, mttVibrato_table};

enum class Role { length, speed, delay, loop_begin, loop_length, keyoff, arpeggio_slot, vibrato_slot, rows };

struct Field {
    Table table;
    Role role;
    std::string_view label;
    std::string_view hint;
};

// From 1.
const Field& field_at(int number);

// The table's field of that role, or its first one if it has none.
int field_number(Table table, Role role);

inline int first_field(Table table) { return field_number(table, Role::length); }
inline int rows_field(Table table) { return field_number(table, Role::rows); }

}  // namespace editors::macros
