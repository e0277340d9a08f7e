#pragma once
#include <atomic>

/** A value that one thread writes and another reads without a lock: each access is a single
    relaxed atomic load or store, so readers see either the old or the new value and never a torn
    one. Copying copies the current value. */
template <typename T>
class QvRelaxed
{
public:
    QvRelaxed() noexcept = default;
    QvRelaxed (T initial) noexcept : value (initial) {}
    QvRelaxed (const QvRelaxed& other) noexcept : value (other.load()) {}

    QvRelaxed& operator= (const QvRelaxed& other) noexcept { store (other.load()); return *this; }
    QvRelaxed& operator= (T newValue) noexcept             { store (newValue); return *this; }
    operator T() const noexcept                            { return load(); }

    T load() const noexcept          { return value.load (std::memory_order_relaxed); }
    void store (T newValue) noexcept { value.store (newValue, std::memory_order_relaxed); }

private:
    std::atomic<T> value {};
};
