#pragma once
#include <atomic>
#include <memory>

/** Hands objects built on one thread (the producer) to the audio thread without a lock, and takes
    the ones the audio thread lets go of back to be freed there: the audio thread never waits, and
    never allocates or frees. One producer thread and one consumer thread.

    The consumer swaps a waiting object in only while the one it replaced last has been freed. An
    offer frees that one first, so a consumer that looks after a signal raised past the offer
    always takes the object offered. */
template <typename T>
class QvRealtimeHandover
{
public:
    QvRealtimeHandover() = default;

    ~QvRealtimeHandover()
    {
        delete pending.exchange (nullptr);
        delete retired.exchange (nullptr);
    }

    /** Producer: offers a new object; one offered before and not taken yet is freed in its place. */
    void offer (std::unique_ptr<T> fresh)
    {
        freeRetired();
        delete pending.exchange (fresh.release());
    }

    /** Producer: frees the object the consumer let go of last, if any. */
    void freeRetired()
    {
        delete retired.exchange (nullptr);
    }

    /** Consumer: swaps `current` for the waiting object, if there is one and the producer has freed
        the last one let go of; the replaced object waits for the producer. True when swapped. */
    bool takeOver (std::unique_ptr<T>& current) noexcept
    {
        if (retired.load() != nullptr)
            return false;

        auto* fresh = pending.exchange (nullptr);

        if (fresh == nullptr)
            return false;

        retired.store (current.release());
        current.reset (fresh);
        return true;
    }

    /** Either side: an offered object is still waiting. */
    bool isOfferWaiting() const noexcept { return pending.load() != nullptr; }

private:
    std::atomic<T*> pending { nullptr };
    std::atomic<T*> retired { nullptr };

    QvRealtimeHandover (const QvRealtimeHandover&) = delete;
    QvRealtimeHandover& operator= (const QvRealtimeHandover&) = delete;
};
