// The frame that all seven formats share: a magic text, a checksum, a version, perhaps some fields, the lengths of the
// packed blocks, and the blocks. Each format is one row of data here; what its blocks hold is its reader's business.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/bytes.hpp"
#include "formats/codecs/lzh.hpp"
#include "formats/load_result.hpp"
#include "formats/progress.hpp"

namespace formats {

// The header of a run of versions.
struct HeaderLayout {
    int last_version;
    int length_bytes;
    int fixed_blocks = 1;

    // Songs have fields, the first of which is the pattern count. Their fixed blocks are followed by groups of
    // patterns: all have a length in the header, but only those within the count are stored.
    int field_bytes = 0;
    int groups = 0;
    int patterns_per_group = 0;
};

struct Checksum {
    enum Order { blocks_first, lengths_first };

    int bytes;  // 2 for CRC-16, 4 for CRC-32
    Order order;
    int bytes_per_length;  // the high bytes of a length are not covered
};

struct FileFormat {
    std::string_view magic;
    Checksum checksum;
    std::size_t minimum_size;  // even for a version whose header is shorter
    int first_aplib_version;   // the versions before it take turns among the four oldest methods
    int first_lzh_version;
    std::span<const HeaderLayout> layouts;  // the last one ends with the version that is written
    base::Bytes (*compress)(base::ByteView, const CodecProgress&) = lzh_compress;
};

extern const FileFormat kQ9m, kQ9t, kQ9p, kQ9i, kQ9f, kQ9b, kQ9w;

// A file taken apart. It points into the file's bytes.
struct Container {
    const FileFormat* format = nullptr;
    const HeaderLayout* layout = nullptr;
    std::uint32_t stored_checksum = 0;
    int version = 0;
    base::ByteView fields;
    std::vector<std::uint32_t> lengths;
    std::vector<base::ByteView> blocks;  // the stored ones
    ProgressCallback progress;

    int block_count() const { return static_cast<int>(blocks.size()); }
    int pattern_count() const { return fields.front(); }
    std::uint32_t checksum() const;

    // Fills `dest` from its start as far as the block reaches; an empty block writes nothing.
    UnpackedSize unpack(int block, base::ByteSpan dest) const;

    template <base::StoredRecord T>
    bool unpack_over(int block, T& record) const {
        return unpack(block, base::writable_bytes_of(record)).has_value();
    }

    // For a block that must cover the record.
    template <base::StoredRecord T>
    bool unpack_whole(int block, T& record) const {
        return unpack(block, base::writable_bytes_of(record)) == sizeof record;
    }
};

// Checks the magic, the version and the lengths.
Loaded<Container> split_file(const FileFormat& format, base::ByteView file);

// Checks the checksum as well.
Loaded<Container> open_file(const FileFormat& format, base::ByteView file);

// Packs the blocks into a file of the current version. An empty block stays empty.
base::Bytes pack_file(const FileFormat& format, base::ByteView fields, const std::vector<base::ByteView>& blocks,
                      const ProgressCallback& progress = {});

}  // namespace formats
