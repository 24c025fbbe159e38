// The viewer of the built-in manual.
//
// The manual is assets/help.txt, in UTF-8; only characters of code page 437 can be shown. The tracker's own symbols are
// written as the character that plain code page 437 has at their code. A line takes at most 74 cells.
//
//   @topic:KEY           starts a topic and takes no row; the text begins with the topic "general"
//   @input:KEY           a line that follows the settings: key_comment, shift_f5, shift_f8, shift_f9 or alt_f8
//   ~keys~ and `topics`  are in their own colours; on a line that begins with " ║ ", `...` is the highlight colour
//
// A line may also have one of these, and the first in this order counts:
//
//   ~@@c                 the character c itself in the keys' colour, which is how "~" and "`" are shown
//   `@@c                 the same in the topics' colour
//   @@attr:AA,BB,CC@@    the line's three attributes in hexadecimal; 00 keeps the usual one
//   @@spec_attr:NN@@     `...` is black on a colour of the recorder's marks: 01 is `main_behavior`, and
//                        02 is `main_hi_stat_line`
#pragma once

#include <string_view>

namespace workspace {

// Opens the manual at a topic, or at its end if there is no such topic, and returns when the reader leaves.
void Help(std::string_view topic);

// The same for any text in the manual's format.
void show_manual(std::string_view text, std::string_view topic);

}  // namespace workspace
