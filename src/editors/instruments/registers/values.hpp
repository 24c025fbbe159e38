// What the register editor's fields mean in the current instrument.
#pragma once

#include "editors/instruments/registers/fields.hpp"
#include "engine/volume.hpp"

namespace editors::registers {

using engine::Operator;

Layout current_layout();

// The operator's number in the voice: 1 and 2, or 3 and 4 in a pair's first instrument.
int operator_number(Operator op);

// The option that is chosen, the value of a bar, or the bits of the boxes. The output level reads as a loudness.
// Feedback and fine tune of a pair are those of its second instrument.
int value_of(Group group, Operator op);

bool is_ticked(const Field& box, Operator op);

// Chooses an option or ticks a box. A bar stays as it is.
void select_field(const Field& field, Operator op);

// Moves a bar, but not beyond its ends. Other groups stay as they are.
void step_value(Group group, Operator op, int step);

// Gives the operator all five registers of the other.
void copy_other_operator(Operator op);

constexpr Operator other_operator(Operator op) {
    return op == Operator::carrier ? Operator::modulator : Operator::carrier;
}

}  // namespace editors::registers
