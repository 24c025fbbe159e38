// The rows of the macro tables as text.
#pragma once

#include <string>

#include "engine/instrument.hpp"

namespace workspace {

// The `width` characters from `hpos` on of an FM-register row. The disabled ones are enclosed in "`".
std::string visible_fmreg_str(const engine::tREGISTER_TABLE_DEF& row, const engine::tDIS_FMREG_COL& disabled, int hpos,
                              int width);

// The ruler: a line to stand above those characters, with a mark over each that is disabled.
std::string _str1(char line, const engine::tDIS_FMREG_COL& disabled, int hpos, int width);

char trigger_glyph(const engine::tREGISTER_TABLE_DEF& row);

// Three characters each, and dots for a row that changes nothing.
std::string arpeggio_str(int value);
std::string vibrato_str(int value);

// "MACRO:FM+ARP+ViB", or as much of it as an instrument has. Empty if it has none.
std::string macro_kinds_str(const engine::tREGISTER_TABLE& table);

}  // namespace workspace
