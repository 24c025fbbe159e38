// The array for things that count from 1: tracks, instruments, macro rows, screen cells.
#pragma once

#include <cassert>

namespace base {

// Elements 1 to N. An aggregate with the layout of T[N], so it can be part of a stored record.
template <class T, int N>
struct Array1 {
    T elements[N];

    static constexpr int size() { return N; }
    static constexpr bool has(int index) { return index >= 1 && index <= N; }

    constexpr T& operator[](int index) {
        assert(has(index));
        return elements[index - 1];
    }
    constexpr const T& operator[](int index) const {
        assert(has(index));
        return elements[index - 1];
    }

    constexpr T* begin() { return elements; }
    constexpr T* end() { return elements + N; }
    constexpr const T* begin() const { return elements; }
    constexpr const T* end() const { return elements + N; }

    constexpr void fill(const T& value) {
        for (T& element : elements) element = value;
    }

    friend constexpr bool operator==(const Array1&, const Array1&) = default;
};

}  // namespace base
