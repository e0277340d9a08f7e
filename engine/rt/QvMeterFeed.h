#pragma once
#include "engine/QvConstants.h"
#include <array>
#include <atomic>

/** Hands one output channel's blocks from the audio thread to a level meter's analysis without a
    lock or an allocation: a triple buffer (single producer, single consumer; newest block wins). A
    block the producer overwrites before it was read still leaves its largest magnitude behind,
    which the reader collects with takeMissedPeak: at small blocks most of the audio would
    otherwise never reach the analysis.

    The processor owns the feed for its whole life; meters come and go with editors, and one reader
    at a time may attach to it. */
class QvMeterFeed
{
public:
    static constexpr int capacity = qv::meterCapacity;

    //==============================================================================================
    // Producer (audio thread)

    /** Publishes min(numValues, capacity) values as the new value count; values past the capacity
        count with their largest magnitude only. */
    void pushValues (const float* data, int numValues) noexcept;

    /** Publishes, per index, one channel's sample; two channels give the sample of larger magnitude,
        sign kept (equal magnitudes take the second); more channels keep the sample of largest
        magnitude. At most `capacity` values, as with pushValues; the reader's value count stays. */
    void pushBlock (const float* const* channelData, int numSamples, int numChannels) noexcept;

    //==============================================================================================
    // Reader (one thread at a time: the attached meter's analysis)

    /** Claims the reading side; false while another reader holds it. A new reader starts from what
        plays from now on, not from peaks left unread while nobody read. */
    bool attachReader() noexcept;
    void detachReader() noexcept;
    bool hasReader() const noexcept { return readerAttached.load (std::memory_order_acquire); }

    bool hasUnreadBlock() const noexcept { return (middleIndex.load (std::memory_order_acquire) & freshBit) != 0; }

    /** Copies the newest unread block to `destination` (room for `capacity` values) and, when the
        block sets one, its value count to `valueCount`. False, with nothing touched, when no block
        arrived since the last take. */
    bool takeNewest (float* destination, int& valueCount) noexcept;

    /** The largest magnitude of the blocks overwritten unread since the last call, then 0. */
    float takeMissedPeak() noexcept { return missedPeak.exchange (0.0f, std::memory_order_acq_rel); }

private:
    struct Slot
    {
        std::array<float, capacity> data {};
        int written = 0;                         // values written at the start of data
        int count = -1;                          // new value count; -1 keeps the reader's (pushBlock)
        float largestMagnitude = 0.0f;           // of the written values
    };

    void publishWrittenSlot() noexcept;
    void foldMissedPeak (float magnitude) noexcept;

    static constexpr int freshBit = 4;
    std::array<Slot, 3> slots;
    int producerIndex = 0;                       // owned by the producer
    int consumerIndex = 2;                       // owned by the attached reader
    std::atomic<int> middleIndex { 1 };          // slot index | freshBit when it holds unread values
    std::atomic<float> missedPeak { 0.0f };
    std::atomic<bool> readerAttached { false };
};
