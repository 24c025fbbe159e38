/*
 * Sorts a macro table's rows into unused, loop, key-off and plain from the four header numbers
 * alone, and turns that into screen colours. The key-off and jump methods read the same numbers
 * and change nothing, so a caller stores what they return.
 */
#include "workspace/macros/macro_header.hpp"

#include <algorithm>

#include "base/settings.hpp"
#include "engine/instrument.hpp"
#include "workspace/attributes.hpp"

namespace workspace {
namespace {

using base::colors;
using engine::kMacroRows;

struct RowColors {
    int unused, loop, keyoff, plain;
};

// The order of the tests decides where ranges overlap: a row past `length` is unused even inside
// the loop, and the loop wins over the key-off.
int color_of(const MacroHeader& header, int row, const RowColors& palette) {
    if (row > header.length) return palette.unused;
    if (header.has_loop() && row >= header.loop_begin && row < header.row_after_loop()) return palette.loop;
    return header.keyoff_pos != 0 && row >= header.keyoff_pos ? palette.keyoff : palette.plain;
}

}  // namespace

// With a loop of 3 rows from row 5, a key-off at 6 moves to 8. A key-off of 0 is allowed, so it
// stays 0.
int MacroHeader::fitted_keyoff() const {
    if (allows_keyoff_at(keyoff_pos)) return keyoff_pos;
    return row_after_loop() <= kMacroRows ? row_after_loop() : 0;
}

// The `max` gives row 1 for an empty table, whose length is 0.
int MacroHeader::toward_start(int row) const { return row <= length ? 1 : std::max(1, length); }

int MacroHeader::toward_end(int row) const { return row >= length ? kMacroRows : length; }

ui::Attr MacroHeader::row_attr(int row) const {
    const RowColors palette{colors.macro_text_dis, colors.macro_text_loop, colors.macro_text_keyoff, colors.macro_text};
    return on_macro(color_of(*this, row, palette));
}

ui::Attr MacroHeader::cursor_row_attr(int row) const {
    const RowColors palette{colors.macro_current_dis, colors.macro_current_loop, colors.macro_current_koff,
                            colors.macro_current};
    return colors.macro_current_bckg + color_of(*this, row, palette);
}

}  // namespace workspace
