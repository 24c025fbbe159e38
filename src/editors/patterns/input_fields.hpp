// The small input fields that open over the pattern, in which a note's name or a value is typed whole.
#pragma once

namespace editors {

// Each opens its field with the character, and ignores one that cannot begin such a text.
void type_note_name(char typed);
void type_whole_value(char typed);

}  // namespace editors
