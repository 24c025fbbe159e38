/*
 * Splits a file into its header and packed blocks, checks its checksum, unpacks single blocks, and
 * packs blocks into a new file. A table per format and one row of header layouts per range of
 * versions drive all of it, so reading and writing share the same field widths. Opening a file
 * unpacks nothing: the blocks stay views into the file's bytes, which must outlive the container,
 * and each is unpacked on request by the method that its version calls for. Writing uses the
 * newest layout of a format.
 */
#include "formats/container.hpp"

#include <algorithm>

#include "base/crc.hpp"
#include "formats/codecs/decoders.hpp"

namespace formats {
namespace {

using base::ByteView;

// clang-format off
//   last     length  fixed   field   groups  patterns
//   version  bytes   blocks  bytes           in a group
constexpr HeaderLayout kModuleLayouts[] = {
    { 4,      2,      1,       1,      4,     16},
    { 8,      2,      1,       1,      8,      8},
    {14,      4,      1,       1,     16,      8},
};
constexpr HeaderLayout kTinyModuleLayouts[] = {
    { 4,      2,      2,       3,      4,     16},
    { 8,      2,      2,       4,      8,      8},
    { 9,      4,      4,       9,     16,      8},
    {10,      4,      4,      30,     16,      8},
    {14,      4,      5,      30,     16,      8},
};
// clang-format on
constexpr HeaderLayout kPatternLayouts[] = {
    {.last_version = 8, .length_bytes = 2},
    {.last_version = 11, .length_bytes = 4},
};
constexpr HeaderLayout kInstrumentLayouts[] = {
    {.last_version = 8, .length_bytes = 1},
    {.last_version = 10, .length_bytes = 2},
};
constexpr HeaderLayout kMacroInstrumentLayouts[] = {
    {.last_version = 2, .length_bytes = 2},
};
constexpr HeaderLayout kBankLayouts[] = {
    {.last_version = 8, .length_bytes = 2},
    {.last_version = 10, .length_bytes = 4},
};
constexpr HeaderLayout kMacroBankLayouts[] = {
    {.last_version = 1, .length_bytes = 4, .fixed_blocks = 2},
    {.last_version = 3, .length_bytes = 4, .fixed_blocks = 3},
};

// Well above what the largest block, the song's record, packs to at worst.
constexpr std::size_t kLongestBlock = 1'536'000;

std::uint32_t read_number(base::ByteReader& in, int bytes) {
    return base::ByteReader(in.take(bytes)).u32();  // the missing high bytes read as zeros
}

// Writes the lowest bytes first and drops the rest: 0x12345 in two bytes becomes 45 23. The
// checksum counts on this, as it may take fewer bytes of a length than the header stores.
void write_number(base::ByteWriter& out, std::uint32_t value, int bytes) {
    const base::LittleEndian number(value);
    out.bytes(base::bytes_of(number).first(bytes));
}

// The first row that reaches the version wins, so rows must stand in ascending order: module
// version 5 gets the row that ends at 8. Version 0 has no layout.
const HeaderLayout* find_layout(const FileFormat& format, int version) {
    for (const HeaderLayout& layout : format.layouts) {
        if (version >= 1 && version <= layout.last_version) return &layout;
    }
    return nullptr;
}

// The first group is there even in a song without patterns.
int stored_block_count(const Container& file) {
    const HeaderLayout& layout = *file.layout;
    if (layout.groups == 0) return layout.fixed_blocks;
    // With 20 patterns in groups of 8, 19 / 8 + 1 = 3 groups are stored. Without patterns, -1 / 8
    // is cut to 0, which still leaves one. The minimum keeps a larger pattern count from reaching
    // past the lengths in the header.
    return layout.fixed_blocks + std::min(layout.groups, (file.pattern_count() - 1) / layout.patterns_per_group + 1);
}

UnpackedSize copy_stored(ByteView source, base::ByteSpan dest) {
    if (source.size() > dest.size()) return std::nullopt;
    std::copy(source.begin(), source.end(), dest.begin());
    return source.size();
}

CodecProgress progress_of_block(const ProgressCallback& progress, int block, int block_count) {
    if (!progress) return {};
    // The callback is held by reference, so it must outlive the codec call that reports to it.
    // Blocks count from 0, but steps from 1.
    return [&progress, block, block_count](std::size_t done, std::size_t total) {
        progress({.step = block + 1, .num_steps = block_count, .value = done, .value_max = total});
    };
}

}  // namespace

// clang-format off
//                       magic                   checksum                         size aPLib LZH
const FileFormat kQ9m = {"_Q9module_",           {4, Checksum::blocks_first,  2},  84,  9,  12, kModuleLayouts};
const FileFormat kQ9t = {"_Q9tiny_module_",      {4, Checksum::blocks_first,  2}, 134,  9,  12, kTinyModuleLayouts,
                         lzh_compress_ultra};
const FileFormat kQ9p = {"_Q9pattern_",          {4, Checksum::blocks_first,  2},  18,  9,  11, kPatternLayouts};
// The one format with a two-byte checksum, and so the one that uses the 16-bit CRC.
const FileFormat kQ9i = {"_Q9ins_",              {2, Checksum::lengths_first, 1},  11,  9,  10, kInstrumentLayouts};
const FileFormat kQ9f = {"_q9ins_w/fm-macro_",   {4, Checksum::lengths_first, 1},  25,  1,   2, kMacroInstrumentLayouts};
// This magic is also how a kQ9w file begins. Such a file tried as this format gets past the magic,
// and the c of its longer name is then read as version 99.
const FileFormat kQ9b = {"_Q9insbank_",          {4, Checksum::lengths_first, 2},  18,  9,  10, kBankLayouts};
const FileFormat kQ9w = {"_Q9insbank_w/macros_", {4, Checksum::blocks_first,  2},  37,  1,   3, kMacroBankLayouts};
// clang-format on

std::uint32_t Container::checksum() const {
    const Checksum& rule = format->checksum;
    base::ByteWriter low_bytes;
    // All lengths of the header count, also those of groups that have no block stored.
    for (const std::uint32_t length : lengths) write_number(low_bytes, length, rule.bytes_per_length);
    std::vector<ByteView> areas = blocks;
    // This copies views, not bytes, so low_bytes has to live until the loop below is done.
    areas.insert(rule.order == Checksum::lengths_first ? areas.begin() : areas.end(), low_bytes.data());

    const bool wide = rule.bytes == sizeof(std::uint32_t);
    std::uint32_t crc = wide ? base::kFileCrc32Start : base::kFileCrc16Start;
    for (const ByteView area : areas) {
        // The running value passes from area to area, so their order matters to the result.
        crc = wide ? base::update_crc32(crc, area) : base::update_crc16(static_cast<std::uint16_t>(crc), area);
    }
    return crc;
}

UnpackedSize Container::unpack(int block, base::ByteSpan dest) const {
    constexpr decltype(&copy_stored) kOldestMethods[] = {copy_stored, sixpack_decompress, lzw_decompress,
                                                         lzss_decompress};
    // An empty block was never packed, so no decoder may see it.
    const ByteView source = blocks[block];
    if (source.empty()) return 0;
    // The newest method is tested first, because its versions also satisfy the aPLib test. For a
    // module, version 12 is LZH and 10 is aPLib, while 7 falls through to 7 % 4 = 3, LZSS.
    if (version >= format->first_lzh_version) {
        return lzh_decompress(source, dest, progress_of_block(progress, block, block_count()));
    }
    if (version >= format->first_aplib_version) return aplib_decompress(source, dest);
    return kOldestMethods[version % std::size(kOldestMethods)](source, dest);
}

Loaded<Container> split_file(const FileFormat& format, ByteView file) {
    base::ByteReader in(file);
    // Up to here the file may belong to another format; from here on, each failure is an error of
    // this one.
    if (file.size() < format.minimum_size || !in.match(format.magic)) return LoadResult::not_this_format();

    Container parts = {.format = &format};
    parts.stored_checksum = read_number(in, format.checksum.bytes);
    parts.version = in.u8();
    parts.layout = find_layout(format, parts.version);
    if (!parts.layout) return LoadResult::failed(LoadError::unknown_version, LoadStage::recognised);

    parts.fields = in.take(parts.layout->field_bytes);
    // The header has a length for every possible group, used or not, so all must be read to arrive
    // at the first block.
    parts.lengths.resize(parts.layout->fixed_blocks + parts.layout->groups);
    for (std::uint32_t& length : parts.lengths) length = read_number(in, parts.layout->length_bytes);
    for (int block = 0; block < stored_block_count(parts); ++block) {
        if (parts.lengths[block] > kLongestBlock) return LoadError::corrupted;
        parts.blocks.push_back(in.take(parts.lengths[block]));
    }
    // One test after the loop covers all the reads above, as a reader that ran out stays failed.
    if (!in.ok()) return LoadError::corrupted;
    return parts;
}

Loaded<Container> open_file(const FileFormat& format, ByteView file) {
    Loaded<Container> parts = split_file(format, file);
    // A failed split passes through with its own error; the checksum is compared only when there
    // are parts.
    if (parts && parts->checksum() != parts->stored_checksum) return LoadError::crc_failed;
    return parts;
}

base::Bytes pack_file(const FileFormat& format, ByteView fields, const std::vector<ByteView>& blocks,
                      const ProgressCallback& progress) {
    const HeaderLayout& layout = format.layouts.back();
    const int count = static_cast<int>(blocks.size());
    // The container only views these bytes, so they must be kept until the file is written.
    std::vector<base::Bytes> packed(count);
    Container parts = {.format = &format};
    // Lengths that no block fills stay 0. There must be no more blocks than lengths.
    parts.lengths.resize(layout.fixed_blocks + layout.groups);
    for (int block = 0; block < count; ++block) {
        // An empty block keeps length 0 and is left out of parts.blocks, whose indexes are
        // therefore not block numbers here, unlike after split_file. The checksum and the writing
        // need only the order.
        if (blocks[block].empty()) continue;
        packed[block] = format.compress(blocks[block], progress_of_block(progress, block, count));
        parts.lengths[block] = static_cast<std::uint32_t>(packed[block].size());
        parts.blocks.push_back(packed[block]);
    }

    base::ByteWriter out;
    out.text(format.magic);
    // The checksum covers the packed bytes and their lengths, so it has to wait until every block
    // is packed.
    write_number(out, parts.checksum(), format.checksum.bytes);
    // In all seven formats this version is at or above the first LZH one, so unpack will choose
    // LZH for the file.
    out.u8(layout.last_version);
    out.bytes(fields);
    for (const std::uint32_t length : parts.lengths) write_number(out, length, layout.length_bytes);
    for (const ByteView block : parts.blocks) out.bytes(block);
    return out.release();
}

}  // namespace formats
