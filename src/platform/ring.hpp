// A queue of fixed capacity, for code that runs at interrupt time and must not allocate.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace platform {

template <class T, std::size_t Capacity>
class Ring {
public:
    bool empty() const { return pushed_ == popped_; }
    bool full() const { return pushed_ - popped_ == Capacity; }

    const T& front() const {
        assert(!empty());
        return items_[popped_ % Capacity];
    }

    void push_back(const T& item) {
        assert(!full());
        items_[pushed_++ % Capacity] = item;
    }

    void pop_front() {
        assert(!empty());
        ++popped_;
    }

private:
    static_assert((Capacity & (Capacity - 1)) == 0, "a power of two, so that the counts may wrap");

    std::array<T, Capacity> items_{};
    std::size_t pushed_ = 0;
    std::size_t popped_ = 0;
};

}  // namespace platform
