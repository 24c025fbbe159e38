// Host paths taken apart, and names matched against masks. Nothing here touches the disk.
#pragma once

#include <string>
#include <string_view>

namespace base {

// The directory, up to and including the last "/".
std::string PathOnly(std::string_view path);
std::string NameWithExt(std::string_view path);
std::string NameOnly(std::string_view path);
// In lower case and without the dot.
std::string ExtOnly(std::string_view path);

// "*" is any run of characters and "?" any one, case-sensitively. Marks at the end of a mask that is longer than
// the text are dropped, so "abc?" matches "abc".
bool WildcardMatch(std::string_view mask, std::string_view text);

// Whether a file name matches a mask as a directory search has it, in any case. A "*" before a dot stops short of
// the name's last dot, a "?" is one character or none at a dot or at the end, and a dot before a wildcard or at the
// end of the mask may be the end of the name. So "*.*" matches a name without an extension too, "?????.*" matches
// "DEMO.Q9M", "song.*" matches "song.v2.q9m" and "*." only names without a dot.
bool file_mask_matches(std::string_view mask, std::string_view name);

// A path or file name as it can be shown: plain characters of the font, none of them colour markup. Never open it.
std::string displayable(std::string_view path);
// The same for a writer that reads no markup, where "~", "`", "^" and "$" are themselves.
std::string displayable_plain(std::string_view path);

// Host text, such as a path, as a terminal can be given it: UTF-8 as it is, but every control character (C0, DEL and
// C1, which some terminals obey too, the line and paragraph separators and the marks and overrides of direction) and
// every byte that is no part of a well-formed character shown as "?", as a listing of files shows them. So the text
// stays one line and sends the terminal no command, and a name printed so still works as a shell pattern for the file.
std::string printable_host_text(std::string_view text);

}  // namespace base
