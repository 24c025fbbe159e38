// The fields of the register editor's page, and how the cursor finds its way among them.
#pragma once

#include <span>
#include <string_view>

namespace editors::registers {

// The kind of voice, which decides what the page offers. The value is its number of operators.
enum class Layout { single_operator = 1, two_operators = 2, pair = 4 };

// In the order of Tab.
enum class Group {
    attack,
    decay,
    sustain_level,
    release,
    waveform,
    output_level,
    key_scaling,
    panning,
    connection,
    feedback,
    fine_tune,
    envelope_type,
    multiplier,
};

// A group is one bar, a choice of one among its fields, or a box to tick for each.
enum class Control { bar, choice, boxes };
Control control_of(Group group);

// The options of the connection: two for an instrument, then four for a pair.
inline constexpr int kFirstPairConnection = 2;

struct Field {
    int row;
    int column;  // within the row, from 1
    int x;       // of its mark or of its bar's first cell, from the window's left border
    Group group;
    int option = 0;  // what choosing it sets; for a box, the number of its bit
    std::string_view text = "";

    // Below the window's top border.
    int line() const;
    bool exists_in(Layout layout) const;
};

// Those of all layouts, in reading order.
std::span<const Field> all_fields();

// The page's first field stands in for one that the layout lacks.
const Field& field_at(int row, int column, Layout layout);
// The group's field for that option, or else its first.
const Field& field_of(Group group, int option = 0);

// These wrap around. A step is -1 or +1.
const Field& field_beside(const Field& from, int step, Layout layout);
const Field& field_in_next_row(const Field& from, int step, Layout layout);
Group group_beside(Group from, int step, Layout layout);

bool group_exists(Group group, Layout layout);

}  // namespace editors::registers
