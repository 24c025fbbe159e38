// Draws the rows of the macro editor's three tables.
#pragma once

#include "editors/instruments/macros/editor.hpp"

namespace editors::macros {

// The frame, the rows around the table's cursor and the scroll bars. A table that the editor lacks is grey.
void page_rows(const Editor& editor, Table table);

// Where the text cursor stands while it is in a table's rows.
ui::Point page_cursor(const Editor& editor);

}  // namespace editors::macros
