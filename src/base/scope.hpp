// Guards that undo a change when their scope ends.
#pragma once

#include <type_traits>
#include <utility>

namespace base {

// Puts a variable back to the value that it had, optionally giving it another meanwhile.
template <class T>
class [[nodiscard]] ScopedValue {
public:
    explicit ScopedValue(T& variable) : variable_(variable), saved_(variable) {}
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : variable_(variable), saved_(std::exchange(variable, std::move(value))) {}
    ~ScopedValue() { variable_ = std::move(saved_); }

    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

    const T& saved() const { return saved_; }

private:
    T& variable_;
    T saved_;
};

// Runs an action on every way out of the scope.
template <class Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ~ScopeExit() { action_(); }

    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action action_;
};

}  // namespace base
