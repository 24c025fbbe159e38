// The labels that the instrument windows carry on their bottom borders. They are written for ShowC3Str: brackets in the
// border's colour, "~" for the text and "`" for what is not being edited.
#pragma once

#include <string>
#include <string_view>

#include "engine/instrument_pairs.hpp"
#include "workspace/audition.hpp"

namespace editors {

// "FM" or "AM".
std::string connection_name(const engine::tZENKOVRA_INS& instrument);

// "1op", "2op" or "4op", in two cells.
std::string operator_count_symbol(int operators);

// Each label begins with the blank that parts it from the one before.
std::string bracketed(std::string_view text);

// "MELODiC", "PERC:BD" and so on.
std::string voice_label(int instrument);

// The two numbers and the two connections, with those of `instrument` standing out.
std::string pair_label(engine::InstrumentPair pair, int instrument);

// "MACRO:FM+ARP+ViB", or as much of it as the instrument has. Empty if it has none.
std::string macro_marks(int instrument);

// The digits of a voice's operators, with a dot for each that is off. Empty for a single operator.
std::string enabled_operators_label(const workspace::OperatorSwitches& enabled, int operators);

// The song's macro ticks a second.
std::string macro_speed_label();

}  // namespace editors
