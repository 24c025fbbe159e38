// Raw bytes: views of stored records, block tests, and the reader and writer that all file formats go through.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/stored.hpp"

namespace base {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;
using ByteSpan = std::span<std::uint8_t>;

template <StoredRecord T>
ByteView bytes_of(const T& record) {
    return {reinterpret_cast<const std::uint8_t*>(&record), sizeof record};
}

template <StoredRecord T>
ByteSpan writable_bytes_of(T& record) {
    return {reinterpret_cast<std::uint8_t*>(&record), sizeof record};
}

inline ByteView text_bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view as_text(ByteView bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

bool blocks_equal(ByteView a, ByteView b);
bool block_is_zero(ByteView block);

template <StoredRecord T>
bool is_data_empty(const T& record) {
    return block_is_zero(bytes_of(record));
}

// Zeroes a record where it stands: the large ones are too large for a temporary on the stack.
template <StoredRecord T>
void zero(T& record) {
    std::memset(writable_bytes_of(record).data(), 0, sizeof record);
}

// Reads little-endian data and cannot overrun: beyond the end it gives zeros and remembers that it did.
class ByteReader {
public:
    ByteReader(ByteView data) : data_(data) {}
    ByteReader(const Bytes& data) : data_(data) {}

    std::size_t size() const { return data_.size(); }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return size() - position_; }
    bool at_end() const { return remaining() == 0; }

    // False once anything beyond the end was asked for.
    bool ok() const { return ok_; }

    std::uint8_t u8() {
        if (!at_end()) return data_[position_++];
        ok_ = false;
        return 0;
    }
    std::uint16_t u16() { return record<LittleEndian<std::uint16_t>>(); }
    std::uint32_t u32() { return record<LittleEndian<std::uint32_t>>(); }

    // The next count bytes, or as many as there are.
    ByteView take(std::size_t count);
    ByteView rest() { return take(remaining()); }
    std::string text(std::size_t count) { return std::string(as_text(take(count))); }

    // Fills the target, with zeros where the data ends, and says whether all of it was there.
    bool read(ByteSpan target);

    template <StoredRecord T>
    T record() {
        T value;
        read(writable_bytes_of(value));
        return value;
    }

    // Steps over the text if it comes next.
    bool match(std::string_view text);

    void skip(std::size_t count) { take(count); }
    void seek(std::size_t position);

private:
    ByteView data_;
    std::size_t position_ = 0;
    bool ok_ = true;
};

// Collects little-endian data.
class ByteWriter {
public:
    void u8(int value) { data_.push_back(static_cast<std::uint8_t>(value)); }
    void u16(std::uint16_t value) { record(LittleEndian(value)); }
    void u32(std::uint32_t value) { record(LittleEndian(value)); }
    void bytes(ByteView bytes);
    void text(std::string_view text) { bytes(text_bytes(text)); }

    template <StoredRecord T>
    void record(const T& value) {
        bytes(bytes_of(value));
    }

    std::size_t size() const { return data_.size(); }
    const Bytes& data() const { return data_; }
    Bytes release() { return std::move(data_); }

private:
    Bytes data_;
};

}  // namespace base
