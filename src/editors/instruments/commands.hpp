// The commands that several of the instrument windows have.
#pragma once

#include <string_view>

#include "tools/file_commands.hpp"
#include "ui/keys.hpp"
#include "workspace/audition.hpp"
#include "workspace/entry_mode.hpp"

namespace editors {

using workspace::kBack, workspace::kForward;

// Of the current instrument's voice: 1 for a drum of one operator, 2, or 4 for a pair.
int operator_count();

// Alt with an operator's digit leaves it on alone, and with Shift too switches it; Alt+0 turns all on.
void handle_operator_key(ui::Key key, workspace::OperatorSwitches& enabled);

// With Shift, O pairs or parts the current instrument and M, B, S, T, C and H choose its voice. Other keys do nothing.
void handle_voice_key(ui::Key key);

// Drums cannot have four operators.
void make_pair_melodic(int first);

enum class FileChoice { ask, last_file };

// Loads an instrument or a bank, and makes it heard.
void open_instrument_file(tools::WholeBank whole_bank, FileChoice choice = FileChoice::ask);
void save_instrument_file(std::string_view extension);

}  // namespace editors
