// The fields of an FM-register macro's row, and the cursor columns that they take. One table of them drives the typing,
// stepping and copying of values, the rows' text, the graph and the hints.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/instrument.hpp"

namespace workspace {

// A column is one character that a cursor can stand on. Columns and characters count from 1.
inline constexpr int kFmColumns = 35;
inline constexpr int kFmRowWidth = 57;

struct FmField {
    enum class Kind { number, flag, slide, panning, duration };
    enum class Owner { modulator, carrier, channel };

    Kind kind = Kind::number;
    int columns = 1;  // the slide's first is its sign
    std::string_view name;
    std::string_view range;
    std::uint8_t engine::tFM_INST_DATA::*byte = nullptr;  // with `bits`, where a number or a flag is kept
    base::BitField bits{};
    char letter = 0;  // shows that a flag is set

    Owner owner = Owner::channel;
    int number = 0;  // from 1; also that of its switch in tDIS_FMREG_COL, where only the duration has none
    int first_column = 0;
    int position = 0;  // of its first character in the row's text

    int last_column() const { return first_column + columns - 1; }
    bool is_signed() const { return kind == Kind::slide || kind == Kind::panning; }
    bool can_be_disabled() const { return engine::tDIS_FMREG_COL::has(number); }
    bool is_disabled(const engine::tDIS_FMREG_COL& disabled) const { return can_be_disabled() && disabled[number]; }

    // What the digits can hold. A signed field reaches as far below zero.
    int largest() const;

    // Within `largest`, whatever a file has put there. Panning is -1 for left, 0 and +1 for right.
    int value(const engine::tREGISTER_TABLE_DEF& row) const;
    void set(engine::tREGISTER_TABLE_DEF& row, int value) const;

    // As many characters as it has columns.
    std::string text(const engine::tREGISTER_TABLE_DEF& row) const;
    std::string hint() const;

    // An operator's field: the same one of the other operator.
    const FmField& counterpart() const;
};

std::span<const FmField> fm_fields();
const FmField& fm_field_at(int column);

// The column's character in the row's text.
int fm_column_position(int column);

// The first visible character, moved from `hpos` no further than brings the column and the characters that adjoin it
// into a view of `width` characters.
int scroll_to_fm_column(int column, int hpos, int width);

// The fields that have no effect: the instrument's own choice and, for a drum of one operator, all that needs a
// second.
engine::tDIS_FMREG_COL fields_without_effect(const engine::tDIS_FMREG_COL& chosen,
                                             const engine::tZENKOVRA_INS& instrument);

// What a row does to the note besides setting registers. A file may hold other values, which show as none.
enum class Trigger { none = 0, zero_frequency = 1, envelope_restart = 2, note_retrigger = 4 };
Trigger trigger_of(const engine::tREGISTER_TABLE_DEF& row);
void set_trigger(engine::tREGISTER_TABLE_DEF& row, Trigger trigger);

}  // namespace workspace
