// The bounded destination of a decoder, which is also the history that its copies come from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "base/bytes.hpp"

namespace formats {

// The bytes that a decoder wrote, or nothing when it refused the stream.
using UnpackedSize = std::optional<std::size_t>;

// A write that does not fit, or a copy from before the start, writes nothing and fails the window for good.
class OutputWindow {
public:
    explicit OutputWindow(base::ByteSpan dest) : dest_(dest) {}

    bool ok() const { return ok_; }
    std::size_t size() const { return size_; }
    std::size_t room() const { return dest_.size() - size_; }
    UnpackedSize result() const { return ok_ ? UnpackedSize{size_} : std::nullopt; }

    // The next `count` bytes, for the caller to fill; none if they do not fit.
    base::ByteSpan append(std::size_t count) {
        if (count > room()) {
            ok_ = false;
            return {};
        }
        size_ += count;
        return dest_.subspan(size_ - count, count);
    }

    void put(std::uint8_t byte) { fill(byte, 1); }

    void fill(std::uint8_t byte, std::size_t count) {
        for (std::uint8_t& target : append(count)) target = byte;
    }

    // Repeats what stands `distance` bytes back. A copy may overlap itself, and then repeats its own beginning.
    void copy(std::size_t distance, std::size_t count) {
        if (distance == 0 || distance > size_) {
            ok_ = false;
            return;
        }
        const std::uint8_t* source = dest_.data() + (size_ - distance);
        const base::ByteSpan target = append(count);
        if (distance == 1) {
            if (!target.empty()) std::memset(target.data(), *source, target.size());
        } else {
            for (std::uint8_t& byte : target) byte = *source++;
        }
    }

private:
    base::ByteSpan dest_;
    std::size_t size_ = 0;
    bool ok_ = true;
};

}  // namespace formats
