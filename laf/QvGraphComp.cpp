#include "laf/QvGraphComp.h"

QvGraphComp::QvGraphComp()
{
    values.clear();
}

void QvGraphComp::parentHierarchyChanged()
{
    // The processor owns its meters and may be built on a host thread, where a timer started in
    // the constructor would already tick on the message thread; the display only needs it while
    // the meter sits in an editor.
    if (getParentComponent() != nullptr)
        startTimer (30);
    else
        stopTimer();
}

QvGraphComp::~QvGraphComp()
{
    stopTimer();
}

namespace
{
float largestMagnitudeOf (const float* data, int count) noexcept
{
    if (count <= 0)
        return 0.0f;

    const auto range = juce::FloatVectorOperations::findMinAndMax (data, count);
    return juce::jmax (-range.getStart(), range.getEnd());
}
} // namespace

void QvGraphComp::foldMissedPeak (float magnitude) noexcept
{
    auto current = missedPeak.load (std::memory_order_relaxed);

    while (magnitude > current && ! missedPeak.compare_exchange_weak (current, magnitude, std::memory_order_acq_rel))
    {
    }
}

void QvGraphComp::publishWrittenSlot() noexcept
{
    auto& written = slots[static_cast<size_t> (producerIndex)];
    written.largestMagnitude = largestMagnitudeOf (written.data.data(), written.written);

    const auto previous = middleIndex.exchange (producerIndex | freshBit, std::memory_order_acq_rel);
    producerIndex = previous & 3;

    // The slot handed back was never read: keep its peak for the next analysis, before that
    // analysis is asked for.
    if ((previous & freshBit) != 0)
        foldMissedPeak (slots[static_cast<size_t> (producerIndex)].largestMagnitude);

    hasNewValues.store (true, std::memory_order_release);
}

void QvGraphComp::pushValues (const float* data, int numValues)
{
    if (data == nullptr)
        return;

    const auto count = juce::jlimit (0, capacity, numValues);
    auto& slot = slots[static_cast<size_t> (producerIndex)];

    std::copy (data, data + count, slot.data.begin());
    slot.written = count;
    slot.count = count;
    publishWrittenSlot();
}

void QvGraphComp::pushBlock (const float* const* channelData, int numSamples, int numChannels)
{
    if (channelData == nullptr || numChannels <= 0)
        return;

    const auto count = juce::jlimit (0, capacity, numSamples);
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
        std::fill (out, out + count, 0.0f);

        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < count; ++i)
                if (std::abs (channelData[c][i]) > out[i])
                    out[i] = channelData[c][i];
    }

    slot.written = count;
    slot.count = -1; // the value count stays as it is
    publishWrittenSlot();
}

void QvGraphComp::fillValues (float value)
{
    const juce::ScopedLock sl (valueLock);
    juce::FloatVectorOperations::fill (values.getWritePointer (0), value, valueCount);
    hasNewValues.store (true, std::memory_order_release);
}

void QvGraphComp::takeOverPublishedValues()
{
    if ((middleIndex.load (std::memory_order_acquire) & freshBit) == 0)
        return;

    const auto previous = middleIndex.exchange (consumerIndex, std::memory_order_acq_rel);
    consumerIndex = previous & 3;

    const auto& slot = slots[static_cast<size_t> (consumerIndex)];
    std::copy (slot.data.begin(), slot.data.begin() + slot.written, values.getWritePointer (0));

    if (slot.count >= 0)
        valueCount = slot.count;
}

int QvGraphComp::useTimeSlice()
{
    if (! suspended.load() && hasNewValues.exchange (false, std::memory_order_acq_rel))
    {
        const juce::ScopedLock sl (valueLock);
        takeOverPublishedValues();
        processValues();
    }

    return timeSliceInterval;
}

void QvGraphComp::timerCallback() {}
