// Copying in the macro editor: rows, columns and tables through the clipboard, and registers between an FM-register row
// and an instrument.
#pragma once

#include "editors/instruments/macros/editor.hpp"

namespace editors::macros {

// From the table under the cursor.
void copy_object(const Editor& editor, workspace::tCOPY_OBJECT object);
// Does nothing if the clipboard's object does not suit the cursor's field. After a row the cursor goes on.
void paste_object(Editor& editor);
void copy_by_menu(Editor& editor);

// Fills the FM-register row with the instrument's sound and goes on to the next row.
void take_instrument(Editor& editor, int instrument);

// These ask for the instrument.
void paste_from_instrument(Editor& editor);
void paste_to_instrument(Editor& editor);

}  // namespace editors::macros
