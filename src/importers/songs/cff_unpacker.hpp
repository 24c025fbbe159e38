// The dictionary coder of packed CFF modules.
#pragma once

#include <optional>

#include "base/bytes.hpp"

namespace importers {

// The unpacked data up to `limit` bytes, or nothing if the stream is damaged. One that is cut short just ends.
std::optional<base::Bytes> cff_unpack(base::ByteView packed, std::size_t limit);

}  // namespace importers
