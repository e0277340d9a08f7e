#pragma once
#include <atomic>

/** "Something changed, look again": one thread raises it after writing the values it guards, the
    consumer takes it before reading them. Raising twice before a take is seen once; a raise after
    the take is seen next time. */
class QvChangeFlag
{
public:
    explicit QvChangeFlag (bool initiallyRaised = false) noexcept : raised (initiallyRaised) {}

    /** Any thread, after the guarded values are written. */
    void raise() noexcept { raised.store (true, std::memory_order_release); }

    /** Consumer: true once per raise, with the values written before it visible. A flag that
        reads as lowered is left alone: the exchange is a full barrier, dear on every block of
        every node while nothing changes, and a raise it would have caught is seen next time. */
    bool take() noexcept
    {
        return raised.load (std::memory_order_relaxed) && raised.exchange (false, std::memory_order_acq_rel);
    }

    bool isRaised() const noexcept { return raised.load (std::memory_order_acquire); }
    void clear() noexcept { raised.store (false, std::memory_order_relaxed); }

private:
    std::atomic<bool> raised;
};
