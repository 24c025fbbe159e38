// The names of the notes, as they are shown and as they are typed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/strings.hpp"

namespace workspace {

// "C-1" to "C-9" for the notes 1 to 97, and three blanks for anything else.
std::string note_names(int note);

// The note that has exactly this name.
std::optional<int> note_named(std::string_view name);

// In either case. The dash may be left out, and so may the octave, which is then the current one: "c", "C#", "C4".
std::optional<int> parse_note(std::string_view typed);

// The small letter that is typed for the note B, which `use_h_for_b` makes an H.
char b_note_letter();

// What a typed name begins with, and all that it may hold.
base::tCHARSET note_letters();
base::tCHARSET note_name_chars();

// What a stored note has on top of its pitch: the mark of a fixed note, or 0.
int fixed_mark(int note);

}  // namespace workspace
