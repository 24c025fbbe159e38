// The patterns of a module or tiny module from version 9 on: eight to a block, as they lie in memory.
#pragma once

#include <vector>

#include "base/bytes.hpp"
#include "engine/song.hpp"
#include "formats/container.hpp"

namespace formats {

inline constexpr int kPatternsPerGroup = 8;

// Up to the last pattern in use, and at least 1.
int stored_pattern_count(const engine::tPATTERN_DATA& patterns);

// Appends the first `count` patterns to the blocks of a file. The last group may be short.
void append_pattern_groups(std::vector<base::ByteView>& blocks, const engine::tPATTERN_DATA& patterns, int count);

// False when a group is damaged.
bool unpack_pattern_groups(const Container& file, engine::tPATTERN_DATA& patterns);

}  // namespace formats
