/*
 * Compares blocks and moves the reader through its data. Block reads funnel through take, which
 * clips a request to what remains, so the position never passes the end.
 */
#include "base/bytes.hpp"

#include <algorithm>

namespace base {

bool blocks_equal(ByteView a, ByteView b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

// If each byte equals the one before it and the first is 0, all are 0.
bool block_is_zero(ByteView block) {
    // Comparing the block with itself, one byte on, lets the C library's memcmp do the scanning.
    return block.empty() || (block[0] == 0 && blocks_equal(block.first(block.size() - 1), block.subspan(1)));
}

ByteView ByteReader::take(std::size_t count) {
    if (count > remaining()) {
        count = remaining();
        ok_ = false;
    }
    const ByteView taken = data_.subspan(position_, count);
    position_ += count;
    return taken;
}

bool ByteReader::read(ByteSpan target) {
    const ByteView source = take(target.size());
    // The copy returns where it stopped, and the zeros start there.
    std::fill(std::copy(source.begin(), source.end(), target.begin()), target.end(), std::uint8_t{0});
    return source.size() == target.size();
}

bool ByteReader::match(std::string_view text) {
    if (!as_text(data_.subspan(position_)).starts_with(text)) return false;
    position_ += text.size();
    return true;
}

void ByteReader::seek(std::size_t position) {
    // Skipping counts from the current position, so that has to be 0 first.
    position_ = 0;
    skip(position);
}

void ByteWriter::bytes(ByteView bytes) { data_.insert(data_.end(), bytes.begin(), bytes.end()); }

}  // namespace base
