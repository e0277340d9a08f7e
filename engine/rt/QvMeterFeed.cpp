/*
 * Passes sample blocks from a producer to a reader by swapping indices into three slots, so
 * neither side touches a slot the other holds. A push fills the producer's slot, measures its peak
 * and exchanges it for the middle one; takeNewest exchanges the reader's slot for the middle one
 * in the same way. Samples cut off by the capacity or overwritten unread survive as one running
 * maximum.
 */
#include "engine/rt/QvMeterFeed.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <algorithm>
#include <cmath>

namespace
{
float largestMagnitudeOf (const float* data, int count) noexcept
{
    if (count <= 0)
        return 0.0f;

    const auto range = juce::FloatVectorOperations::findMinAndMax (data, count);
    // The lowest sample may be the loudest: a range of -0.8 to 0.5 gives 0.8.
    return juce::jmax (-range.getStart(), range.getEnd());
}
} // namespace

void QvMeterFeed::foldMissedPeak (float magnitude) noexcept
{
    auto current = missedPeak.load (std::memory_order_relaxed);

    // A failed exchange reloads current, so the loop ends once the stored peak is at least as
    // large, and a reset to 0 by the reader in between does not lose this magnitude.
    while (magnitude > current && ! missedPeak.compare_exchange_weak (current, magnitude, std::memory_order_acq_rel))
    {
    }
}

void QvMeterFeed::publishWrittenSlot() noexcept
{
    auto& written = slots[static_cast<size_t> (producerIndex)];
    written.largestMagnitude = largestMagnitudeOf (written.data.data(), written.written);

    // With slot 0 written and slot 1 in the middle, this stores 4 and returns 1; if nothing is
    // read before the next publish, that one stores 5 and returns 4, which means slot 0, unread.
    const auto previous = middleIndex.exchange (producerIndex | freshBit, std::memory_order_acq_rel);
    producerIndex = previous & 3;

    // The slot handed back was never read: keep its peak for the next analysis, before that
    // analysis is asked for.
    if ((previous & freshBit) != 0)
        foldMissedPeak (slots[static_cast<size_t> (producerIndex)].largestMagnitude);
}

void QvMeterFeed::pushValues (const float* data, int numValues) noexcept
{
    if (data == nullptr)
        return;

    const auto count = juce::jlimit (0, capacity, numValues);

    // A host block longer than the slot still shows its peak.
    foldMissedPeak (largestMagnitudeOf (data + count, numValues - count));

    auto& slot = slots[static_cast<size_t> (producerIndex)];
    std::copy (data, data + count, slot.data.begin());
    slot.written = count;
    slot.count = count;
    publishWrittenSlot();
}

void QvMeterFeed::pushBlock (const float* const* channelData, int numSamples, int numChannels) noexcept
{
    if (channelData == nullptr || numChannels <= 0)
        return;

    const auto count = juce::jlimit (0, capacity, numSamples);

    for (int c = 0; c < numChannels; ++c)
        foldMissedPeak (largestMagnitudeOf (channelData[c] + count, numSamples - count));

    auto& slot = slots[static_cast<size_t> (producerIndex)];
    auto* out = slot.data.data();

    if (numChannels == 1)
    {
        std::copy (channelData[0], channelData[0] + count, out);
    }
    else if (numChannels == 2)
    {
        for (int i = 0; i < count; ++i)
        {
            const auto a = channelData[0][i];
            const auto b = channelData[1][i];
            out[i] = std::abs (a) > std::abs (b) ? a : b;
        }
    }
    else
    {
        // The slot still holds an older block, and the comparison below has to start from silence.
        std::fill (out, out + count, 0.0f);

        // By magnitude on both sides: a held negative sample must not give way to a smaller positive one.
        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < count; ++i)
                if (std::abs (channelData[c][i]) > std::abs (out[i]))
                    out[i] = channelData[c][i];
    }

    slot.written = count;
    slot.count = -1;
    publishWrittenSlot();
}

bool QvMeterFeed::attachReader() noexcept
{
    if (readerAttached.exchange (true, std::memory_order_acq_rel))
        return false;

    missedPeak.store (0.0f, std::memory_order_release);
    return true;
}

void QvMeterFeed::detachReader() noexcept
{
    // Release pairs with the acquire in attachReader, so the next reader sees the consumerIndex
    // this one left.
    readerAttached.store (false, std::memory_order_release);
}

bool QvMeterFeed::takeNewest (float* destination, int& valueCount) noexcept
{
    if (! hasUnreadBlock())
        return false;

    // Only the reader clears freshBit, so a publish since the check above can only make the block
    // newer. Storing the index without the bit marks the middle slot as read.
    const auto previous = middleIndex.exchange (consumerIndex, std::memory_order_acq_rel);
    consumerIndex = previous & 3;

    const auto& slot = slots[static_cast<size_t> (consumerIndex)];
    std::copy (slot.data.begin(), slot.data.begin() + slot.written, destination);

    if (slot.count >= 0)
        valueCount = slot.count;

    return true;
}
