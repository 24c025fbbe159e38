// Copying, pasting and swapping in the instrument list.
#pragma once

#include "workspace/clipboard.hpp"

namespace editors::instrument_list {

// Copies the current instrument, with or without its macro, or the whole bank.
void copy_object(workspace::tCOPY_OBJECT type);

enum class Contents { data_and_name, data, name };

// Does nothing unless the clipboard holds one of those three.
void paste_object(Contents contents);

// If exactly two instruments are marked, they change places; if both belong to pairs, the pairs do.
void swap_marked_instruments(Contents contents);

}  // namespace editors::instrument_list
