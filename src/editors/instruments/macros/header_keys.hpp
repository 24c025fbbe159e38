// Editing the values of the macro tables' headers.
#pragma once

#include "editors/instruments/macros/editor.hpp"
#include "ui/keys.hpp"

namespace editors::macros {

// Lets the value under the cursor be typed and stores it. Returns the key that ended the input.
ui::Key read_header_value(Editor& editor);

// The keys that step that value, and those that leave its field.
void header_field_keys(Editor& editor, ui::Key key);

// The keys that change the length, the loop and the slot of a table from any of its fields.
void table_shape_keys(Editor& editor, ui::Key key);

}  // namespace editors::macros
