/*
 * Holds the constant table of the cursor's places and looks them up by number or by table and
 * role. Numbers run from 1 in the order of the entries: 1 to 7 for the FM registers, 8 to 13 for
 * the arpeggio and 14 to 20 for the vibrato. Code that walks a header counts from the length entry
 * to the rows entry, so each table's entries must stay together with these two at the ends.
 */
#include "editors/instruments/macros/fields.hpp"

namespace editors::macros {
namespace {

constexpr std::string_view kLoopBeginHint = "Loop cycle starting position {1-FF} (0 means no loop)";
constexpr std::string_view kLoopLengthHint = "Length of loop cycle {1-FF} (0 means no loop)";
constexpr std::string_view kKeyOffHint = "Key-Off jump position {1-FF} (0 means no jump)";

// The last place sets the size, so an entry too many does not compile.
constexpr base::Array1<Field, workspace::kVibratoTableField> kFields{{
    {mttFM_reg_table, Role::length, "LENGTH",
     "Length of FM-register definition macro-table {1-FF} (0 means no macros)"},
    {mttFM_reg_table, Role::loop_begin, "LOOP BEGiN", kLoopBeginHint},
    {mttFM_reg_table, Role::loop_length, "LOOP LENGTH", kLoopLengthHint},
    {mttFM_reg_table, Role::keyoff, "KEY-OFF", kKeyOffHint},
    {mttFM_reg_table, Role::arpeggio_slot, "ARPEGGiO TABLE", "Arpeggio table number {1-FF} (0 means no arpeggio)"},
    {mttFM_reg_table, Role::vibrato_slot, "ViBRATO TABLE", "Vibrato table number {1-FF} (0 means no vibrato)"},
    {mttFM_reg_table, Role::rows, "", ""},  // each column has its own hint

    {mttArpeggio_table, Role::length, "LENGTH", "Length of arpeggio macro-table {1-FF} (0 means no macros)"},
    {mttArpeggio_table, Role::speed, "SPEED", "Speed of arpeggio in macro-table {1-FF} (0 means no arpeggio)"},
    {mttArpeggio_table, Role::loop_begin, "LOOP BEGiN", kLoopBeginHint},
    {mttArpeggio_table, Role::loop_length, "LOOP LENGTH", kLoopLengthHint},
    {mttArpeggio_table, Role::keyoff, "KEY-OFF", kKeyOffHint},
    {mttArpeggio_table, Role::rows, "", "Number of half-tones to add [1-96] or fixed-note [C,C-,C#,C1,C-1,C#1,...]"},

    {mttVibrato_table, Role::length, "LENGTH", "Length of vibrato macro-table {1-FF} (0 means no macros)"},
    {mttVibrato_table, Role::speed, "SPEED", "Speed of vibrato in macro-table {1-FF} (0 means no vibrato)"},
    {mttVibrato_table, Role::delay, "DELAY", "Delay before starting vibrato in macro-table {1-FF} (0 means no delay)"},
    {mttVibrato_table, Role::loop_begin, "LOOP BEGiN", kLoopBeginHint},
    {mttVibrato_table, Role::loop_length, "LOOP LENGTH", kLoopLengthHint},
    {mttVibrato_table, Role::keyoff, "KEY-OFF", kKeyOffHint},
    {mttVibrato_table, Role::rows, "", "Frequency to add {1..7F} or subtract {-7F..-1}"},
}};

// An entry added to or removed from an earlier table shifts the rows fields and stops the build
// here until the constants match.
static_assert(kFields[workspace::kFmTableField].role == Role::rows);
static_assert(kFields[workspace::kArpeggioTableField].role == Role::rows);

}  // namespace

const Field& field_at(int number) { return kFields[number]; }

int field_number(Table table, Role role) {
    for (int number = 1; number <= kFields.size(); ++number) {
        if (kFields[number].table == table && kFields[number].role == role) return number;
    }
    // For a role the table lacks: the arpeggio has no delay, so 8 comes back. first_field()
    // searches for the length, which every table has, and so the two functions do not call each
    // other without end.
    return first_field(table);
}

}  // namespace editors::macros
