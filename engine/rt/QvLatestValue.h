#pragma once
#include "engine/rt/QvChangeFlag.h"
#include <atomic>

/** A value that any thread may set and one consumer takes over when it next looks: only the newest
    value counts, and the consumer learns whether anything was set since its last look. Lock-free
    for the arithmetic types it is used with. */
template <typename T>
class QvLatestValue
{
public:
    explicit QvLatestValue (T initial = {}) noexcept : value (initial) {}

    /** Any thread. */
    void set (T newValue) noexcept
    {
        value.store (newValue, std::memory_order_relaxed);
        pending.raise();
    }

    /** Consumer: true, with the newest value, when one was set since the last take. A value set
        after the flag is cleared raises it again and is taken next time. */
    bool take (T& out) noexcept
    {
        if (! pending.take())
            return false;

        out = value.load (std::memory_order_relaxed);
        return true;
    }

    /** The newest value, taken or not. */
    T peek() const noexcept { return value.load (std::memory_order_relaxed); }

    bool isPending() const noexcept { return pending.isRaised(); }

private:
    std::atomic<T> value;
    QvChangeFlag pending;
};
