// The register editor's window, which shows one operator of the current instrument.
#pragma once

#include "editors/instruments/registers/values.hpp"
#include "workspace/audition.hpp"

namespace editors::registers {

struct EditorState {
    const Field* cursor = &field_of(Group::attack);
    Operator op = Operator::carrier;
    workspace::OperatorSwitches operator_enabled = workspace::kAllOperators;
};

// Where the screen has no room below the page, the envelope covers a part of it while that is being edited.
inline bool adsr_preview_on = true;

// Draws the whole window and places the text cursor.
void page_refresh(const EditorState& state);

}  // namespace editors::registers
