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

// Whether a file name matches a mask as a directory search has it: in any case, and where the mask has a dot, the
// name and the extension each against their own part of it. A "?" at the end of a part is one character or none.
// So "*.*" matches a name without an extension too, and "?????.*" matches "DEMO.Q9M".
bool file_mask_matches(std::string_view mask, std::string_view name);

// A path or file name as it can be shown: plain characters of the font, none of them colour markup. Never open it.
std::string displayable(std::string_view path);
// The same for a writer that reads no markup, where "~", "`", "^" and "$" are themselves.
std::string displayable_plain(std::string_view path);

}  // namespace base
