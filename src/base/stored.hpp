// Field types for records that are written to files byte for byte. None needs alignment, so a record made of them
// has no gaps and the same layout on every host.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace base {

// A little-endian integer that reads and assigns like a T.
template <class T>
class LittleEndian {
public:
    constexpr LittleEndian() = default;
    constexpr LittleEndian(T value) {
        for (unsigned i = 0; i < sizeof(T); ++i) bytes_[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }

    constexpr operator T() const {
        std::make_unsigned_t<T> value = 0;
        for (unsigned i = sizeof(T); i-- > 0;) value = value << 8 | bytes_[i];
        return static_cast<T>(value);
    }

private:
    std::uint8_t bytes_[sizeof(T)]{};
};

// A length byte followed by N characters. Longer texts are cut; a stored length above N is not believed.
template <int N>
class BoundedString {
    static_assert(N >= 1 && N <= 255);

public:
    static constexpr int kCapacity = N;

    constexpr BoundedString() = default;

    constexpr BoundedString& operator=(std::string_view text) {
        length_ = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), N));
        for (int i = 0; i < N; ++i) chars_[i] = i < length_ ? text[i] : '\0';
        return *this;
    }

    constexpr int size() const { return std::min<int>(length_, N); }
    constexpr bool empty() const { return length_ == 0; }
    constexpr std::string_view view() const { return {chars_, static_cast<std::size_t>(size())}; }
    std::string str() const { return std::string(view()); }

    // Brings a length byte that came from a file into range.
    constexpr void clamp_length() { length_ = static_cast<std::uint8_t>(size()); }

    friend constexpr bool operator==(const BoundedString& a, const BoundedString& b) { return a.view() == b.view(); }

private:
    std::uint8_t length_ = 0;
    char chars_[N]{};
};

// A boolean byte. Unlike bool it may hold whatever a file had there.
class StoredBool {
public:
    constexpr StoredBool() = default;
    constexpr StoredBool(bool value) : byte_(value) {}
    constexpr operator bool() const { return byte_ != 0; }

private:
    std::uint8_t byte_ = 0;
};

// A record that may be copied to and from a file as it stands.
template <class T>
concept StoredRecord = std::is_trivially_copyable_v<T> && alignof(T) == 1;

}  // namespace base
