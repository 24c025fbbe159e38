// A save into the file that is there, for one that a new file would take from its owner, or split from its other
// names.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <span>

#include "platform/files.hpp"
#include "platform/files/open_file.hpp"

namespace platform::files {

// First a whole, flushed copy of the old contents beside the file, open to the one who saves alone; then the new
// contents into the file itself, its length cut to them, flushed; then the copy removed. So the file keeps its owner,
// group, mode, access list, attributes, other names and inode. Where that cannot be done, the file is left as it was,
// and the console says why; where a failed write cannot be undone, the copy stays, and the console names it.
[[nodiscard]] SaveResult save_in_place(const fs::path& target, std::span<const std::uint8_t> bytes);

}  // namespace platform::files
