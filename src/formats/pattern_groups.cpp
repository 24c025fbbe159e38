/*
 * Cuts the pattern memory into groups of eight for writing and fills it again from such groups,
 * with no conversion in between.
 */
#include "formats/pattern_groups.hpp"

#include <algorithm>

#include "engine/song_queries.hpp"

namespace formats {
namespace {

using tVARIABLE_DATA = std::array<engine::Pattern, kPatternsPerGroup>;

}  // namespace

int stored_pattern_count(const engine::tPATTERN_DATA& patterns) {
    return std::max(1, engine::count_patterns(patterns));
}

void append_pattern_groups(std::vector<base::ByteView>& blocks, const engine::tPATTERN_DATA& patterns, int count) {
    // The blocks are views into `patterns`, which must outlive them. With a `count` of 10 they
    // hold eight patterns and two.
    base::ByteReader stored(base::bytes_of(patterns).first(count * sizeof(engine::Pattern)));
    while (!stored.at_end()) blocks.push_back(stored.take(sizeof(tVARIABLE_DATA)));
}

bool unpack_pattern_groups(const Container& file, engine::tPATTERN_DATA& patterns) {
    base::ByteSpan rest = base::writable_bytes_of(patterns);
    for (int block = file.layout->fixed_blocks; block < file.block_count(); ++block) {
        if (!file.unpack(block, rest.first(sizeof(tVARIABLE_DATA)))) return false;
        // Moves on by a full group even after a short block. If a later block fails, the groups
        // before it are already in place.
        rest = rest.subspan(sizeof(tVARIABLE_DATA));
    }
    return true;
}

}  // namespace formats
