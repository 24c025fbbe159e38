// The keys of the macro tables' rows: what all three pages do alike, and each page's own.
#pragma once

#include <optional>

#include "editors/instruments/macros/editor.hpp"
#include "ui/keys.hpp"

namespace editors::macros {

// Moving through the rows and out of them, inserting and deleting, copying and pasting.
void row_keys(Editor& editor, ui::Key key);

void fmreg_table_keys(Editor& editor, ui::Key key);
void arpeggio_table_keys(Editor& editor, ui::Key key);
void vibrato_table_keys(Editor& editor, ui::Key key);

// Puts the cursor on a column of the FM-register rows and scrolls it into view.
void go_to_fm_column(Editor& editor, int column);

// The value of a typed hexadecimal digit.
std::optional<int> typed_digit(ui::Key key);

// Replaces the digit of the magnitude that has `lower_digits` to its right. The sign stays, and a zero takes that of
// the row above, so that a falling run is typed without a sign in every row.
int with_digit(int value, int lower_digits, int digit, int value_above);

}  // namespace editors::macros
