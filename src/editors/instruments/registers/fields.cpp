/*
 * Holds the page's fields in one table and answers questions about it: which field lies where,
 * which exist in a layout, and where the cursor goes next. Lookups by place and moves between
 * fields filter the table through exists_in(), while field_of() goes by group and option alone. A
 * move starts from the field's own place in the table, so fields are passed on as references into
 * it and not as copies.
 */
#include "editors/instruments/registers/fields.hpp"

#include <algorithm>

#include "engine/instrument.hpp"

namespace editors::registers {
namespace {

using enum Group;
namespace fm = engine::fm;

constexpr int kRows = 21;
// The multiplier must stay the last group, or Tab would miss those after it.
constexpr int kGroups = static_cast<int>(multiplier) + 1;

// A rule and a heading lie above the last four rows.
constexpr int kFirstLowerRow = 18;
constexpr int kLowerRowsOffset = 2;

// The multipliers are named by the factor that the chip applies. It has no 11, 13 or 14.
// clang-format off
constexpr Field kFields[] = {
    {1, 1, 16, attack},
    {2, 1, 16, decay},          {2, 2, 53, waveform, 0, "Sine"},
                                {3, 1, 53, waveform, 1, "Half-Sine"},
    {4, 1, 16, sustain_level},  {4, 2, 53, waveform, 2, "Abs-Sine"},
    {5, 1, 16, release},        {5, 2, 53, waveform, 3, "Pulse-Sine"},
                                {6, 1, 53, waveform, 4, "Sine (EPO)"},
    {7, 1, 16, output_level},   {7, 2, 53, waveform, 5, "Abs-Sine (EPO)"},
                                {8, 1, 53, waveform, 6, "Square"},
                                {9, 1, 53, waveform, 7, "Derived square"},

    // The chip has the two bits of the key scaling the other way round.
    {10, 1, 3, key_scaling, 0b00, "Default"},
    {11, 1, 3, key_scaling, 0b10, "1.5 dB/octave"},
    {12, 1, 3, key_scaling, 0b01, "3.0 dB/octave"},  {12, 2, 23, connection, 0, "FM"},     {12, 3, 52, feedback},
    {13, 1, 3, key_scaling, 0b11, "6.0 dB/octave"},  {13, 2, 23, connection, 1, "AM"},
                                                     {14, 1, 23, connection, 2, "FM/FM"},
                                                     {15, 1, 23, connection, 3, "FM/AM"},
                                                     {16, 1, 23, connection, 4, "AM/FM"},  {16, 2, 52, fine_tune},
    {17, 1, 2, panning, engine::kPanLeft},
    {17, 2, 10, panning, engine::kPanCenter},
    {17, 3, 18, panning, engine::kPanRight},         {17, 4, 23, connection, 5, "AM/AM"},

    {18, 1, 3, envelope_type, fm::kTremolo.shift, "Tremolo (AM)"},
    {19, 1, 3, envelope_type, fm::kVibrato.shift, "Vibrato"},
    {19, 2, 30, multiplier, 0, "0\x06"}, {19, 3, 37, multiplier, 1, "1"},   {19, 4, 44, multiplier, 2, "2"},
    {19, 5, 51, multiplier, 3, "3"},     {19, 6, 58, multiplier, 4, "4"},   {19, 7, 65, multiplier, 5, "5"},
    {20, 1, 3, envelope_type, fm::kKeyScaleRate.shift, "Key scale rate (KSR)"},
    {20, 2, 30, multiplier, 6, "6"},     {20, 3, 37, multiplier, 7, "7"},   {20, 4, 44, multiplier, 8, "8"},
    {20, 5, 51, multiplier, 9, "9"},     {20, 6, 58, multiplier, 10, "10"}, {20, 7, 65, multiplier, 11, "10"},
    {21, 1, 3, envelope_type, fm::kSustaining.shift, "Sustain"},
    {21, 2, 30, multiplier, 12, "12"},   {21, 3, 37, multiplier, 13, "12"}, {21, 4, 44, multiplier, 14, "15"},
    {21, 5, 51, multiplier, 15, "15"},
};
// clang-format on

constexpr int kFieldCount = static_cast<int>(std::size(kFields));

// Among `count` things that are numbered from 0.
constexpr int wrapped(int index, int count) { return (index + count) % count; }

const Field* find_field(auto matches) {
    const Field* found = std::find_if(std::begin(kFields), std::end(kFields), matches);
    return found == std::end(kFields) ? nullptr : found;
}

const Field* find_field(int row, int column, Layout layout) {
    return find_field(
        [=](const Field& field) { return field.row == row && field.column == column && field.exists_in(layout); });
}

}  // namespace

Control control_of(Group group) {
    switch (group) {
    case waveform:
    case key_scaling:
    case panning:
    case connection:
    case multiplier: return Control::choice;
    case envelope_type: return Control::boxes;
    default: return Control::bar;
    }
}

int Field::line() const { return row < kFirstLowerRow ? row : row + kLowerRowsOffset; }

bool Field::exists_in(Layout layout) const {
    if (!group_exists(group, layout)) return false;
    // Connections 0 and 1 belong to two operators and 2 to 5 to a pair; a single operator was
    // turned away above.
    return group != connection || (option >= kFirstPairConnection) == (layout == Layout::pair);
}

bool group_exists(Group group, Layout layout) {
    return layout != Layout::single_operator || (group != connection && group != feedback);
}

std::span<const Field> all_fields() { return kFields; }

const Field& field_at(int row, int column, Layout layout) {
    const Field* field = find_field(row, column, layout);
    return field ? *field : kFields[0];
}

const Field& field_of(Group group, int option) {
    const Field* chosen =
        find_field([=](const Field& field) { return field.group == group && field.option == option; });
    // A value that has no field of its own gives the group's first. The dereference relies on the
    // table having at least one field for each group.
    return chosen ? *chosen : *find_field([=](const Field& field) { return field.group == group; });
}

const Field& field_beside(const Field& from, int step, Layout layout) {
    int index = static_cast<int>(&from - kFields);
    // From index 0 a step of -1 leads to the last field. The loop ends because fields such as the
    // attack rate exist in all layouts.
    do index = wrapped(index + step, kFieldCount);
    while (!kFields[index].exists_in(layout));
    return kFields[index];
}

const Field& field_in_next_row(const Field& from, int step, Layout layout) {
    const Field* nearest = nullptr;
    for (int row = from.row; !nearest;) {
        // Rows count from 1 and wrapped() from 0, hence the shift: from row 21 a step of +1 gives
        // wrapped(21, 21) + 1 = 1.
        row = wrapped(row - 1 + step, kRows) + 1;
        // A row whose first field the layout lacks is passed over, as rows 14 and 15 are without a
        // pair.
        nearest = find_field(row, 1, layout);
    }
    for (const Field& field : kFields) {
        // The fields of a row stand in the table from left to right, so the last match is the
        // rightmost that is not beyond `from`. Going down from x 65 in row 20 ends on x 51 in row
        // 21. If none matches, the row's first field stays.
        if (field.row == nearest->row && field.x <= from.x && field.exists_in(layout)) nearest = &field;
    }
    return *nearest;
}

Group group_beside(Group from, int step, Layout layout) {
    // For a single operator, Tab goes from the panning straight to the fine tune.
    do from = static_cast<Group>(wrapped(static_cast<int>(from) + step, kGroups));
    while (!group_exists(from, layout));
    return from;
}

}  // namespace editors::registers
