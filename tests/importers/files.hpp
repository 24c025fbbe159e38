// Building small foreign files.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/bytes.hpp"
#include "base/crc.hpp"
#include "fuzz_seeds.hpp"

namespace importers::test {

using base::Bytes;

// Grows, with zeros, to hold whatever is put into it.
struct File {
    Bytes bytes;

    explicit File(std::size_t size = 0) : bytes(size) {}

    File& put(std::size_t offset, const Bytes& data) {
        bytes.resize(std::max(bytes.size(), offset + data.size()));
        std::copy(data.begin(), data.end(), bytes.begin() + offset);
        return *this;
    }
    File& text(std::size_t offset, std::string_view text) { return put(offset, Bytes(text.begin(), text.end())); }
    File& word(std::size_t offset, int value) {
        return put(offset, {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
    }
    File& append(const Bytes& data) { return put(bytes.size(), data); }
    File& cut(std::size_t size) {
        bytes.resize(size);
        return *this;
    }

    // The bytes, on their way to the importer of an extension and to the fuzzer.
    base::ByteView as(std::string_view extension) const {
        fuzz::keep_as_seed("importers", std::string(extension), bytes);
        return bytes;
    }
};

inline File amd(std::uint8_t version, std::uint8_t highest_pattern = 0) {
    return File().put(932, {1, highest_pattern}).text(1062, "ZeVoKiLuS").put(1071, {version});
}

inline File hsc() { return File(1587 + 1152); }

// Packed as nothing but literals, sixteen to a control word.
inline File mtk(const File& content) {
    File packed;
    for (std::size_t i = 0; i < content.bytes.size(); ++i) {
        if (i % 16 == 0) packed.append({0, 0});
        packed.append({content.bytes[i]});
    }
    File file = File().text(0, "mpu401tr\x92kk\xEEr@data").word(18, base::update_crc16(0, packed.bytes));
    return file.word(20, static_cast<int>(content.bytes.size())).append(packed.bytes);
}

inline File dfm() { return File(905).text(0, "DFM\x1A").put(777, {0x80}); }

// In the next two.
inline constexpr int kInstrumentAt = 0x100, kPatternAt = 0x200;

// Type 2 and in stereo, with four channels, one instrument and one pattern.
inline File fmk(const Bytes& rows = {}) {
    File file = File().text(0, "FMK!").put(60, {0xF4, 2, 1}).put(74, {1, 1, 1}).put(86, Bytes(14, 7));
    return file.word(103, kInstrumentAt).word(105, kPatternAt).word(kPatternAt, rows.size()).append(rows);
}

// Two channels, one AdLib instrument, and patterns of up to 254 bytes.
inline File s3m(const std::vector<Bytes>& patterns = {}, const Bytes& order = {0}) {
    File file = File().put(28, {0x1A, 0x10}).text(44, "SCRM").put(49, {6, 125}).put(64, Bytes(32, 0xFF));
    file.put(64, {16, 17}).word(32, order.size()).word(34, 1).word(36, patterns.size()).append(order);
    const int pointers = static_cast<int>(file.bytes.size());
    file.word(pointers, kInstrumentAt / 16).put(kInstrumentAt, {2}).put(kInstrumentAt + 28, {63});
    file.text(kInstrumentAt + 76, "SCRI");
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        const int offset = kPatternAt + 0x100 * i;
        file.word(pointers + 2 + 2 * i, offset / 16).word(offset, patterns[i].size() + 2).append(patterns[i]);
    }
    return file;
}

// One pattern, which begins with the event.
inline File sat(std::uint8_t version, const Bytes& event = {}) {
    const int size = version == 1 ? 1103 : 1612;
    return File()
        .text(0, "SAdT")
        .append({version})
        .cut(size + 2880)
        .word(version == 1 ? 1097 : 1094, 1)
        .put(size, event);
}

inline constexpr int kRecordsAt = 28, kNamesAt = 88;

// Two instrument records, and free entries that all name the first.
inline File bnk(int entries) {
    return File(kNamesAt + 12 * entries)
        .put(0, {1, 0})
        .text(2, "ADLIB-")
        .word(10, entries)
        .word(12, kNamesAt)
        .word(16, kRecordsAt);
}

}  // namespace importers::test
