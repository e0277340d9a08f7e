#pragma once

#include <array>
#include <atomic>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "core/QvConstants.h"

// Base of components that display values produced on the audio thread and analysed on a background
// time-slice thread. The level meter (QvMeter) is its one subclass.
//
// pushValues and pushBlock run on the audio thread and take no lock and allocate nothing. They write into a lock-free triple buffer
// (single producer, single consumer; newest block wins); the "Meter Thread" (useTimeSlice) takes the
// newest block over into `values` under `valueLock` and then calls processValues while holding it.
// `valueLock` is therefore only ever taken by non-audio threads (the time-slice thread, fillValues).
// A block the producer overwrites before it was read still leaves its largest magnitude behind,
// which the next analysis collects with takeMissedPeak: at small blocks most of the audio would
// otherwise never reach the analysis.
class QvGraphComp : public juce::Component,
                    public juce::TimeSliceClient,
                    public juce::Timer
{
public:
    QvGraphComp();
    ~QvGraphComp() override;

    //==============================================================================================
    // New virtual operations, in slot order.

    // Analyses the first valueCount values of `values`. Called on the time-slice thread with
    // valueLock held.
    virtual void processValues() = 0;

    // Producer (audio thread): per index, one channel is copied; two channels give the sample of
    // larger magnitude, sign kept (equal magnitudes take the second); more channels start from 0 and
    // keep the sample of largest magnitude. At most `capacity` values (the buffer never grows here);
    // valueCount is left unchanged.
    virtual void pushBlock (const float* const* channelData, int numSamples, int numChannels);

    // Producer (audio thread): copies min(numValues, capacity) values and makes that the value count.
    virtual void pushValues (const float* data, int numValues);

    // Any non-audio thread: sets the first valueCount values to `value`.
    virtual void fillValues (float value);

    //==============================================================================================
    // juce::TimeSliceClient: on the "Meter Thread"; always asks for the next call in 5 ms.
    int useTimeSlice() override;

    // juce::Timer: 30 ms while the component has a parent, does nothing here (subclasses override it).
    void timerCallback() override;
    void parentHierarchyChanged() override;

    /** Consumer: the largest magnitude of the blocks overwritten unread since the last call, then 0. */
    float takeMissedPeak() noexcept { return missedPeak.exchange (0.0f, std::memory_order_acq_rel); }

    void setSuspended (bool shouldBeSuspended) noexcept { suspended.store (shouldBeSuspended); }
    bool isSuspended() const noexcept                   { return suspended.load(); }

    //==============================================================================================
    juce::CriticalSection valueLock;             // guards values and valueCount (never on the audio thread)
    std::atomic<bool> hasNewValues { true };
    std::atomic<bool> suspended { false };
    int timeSliceInterval = 5;
    int capacity = qv::meterCapacity;
    int valueCount = qv::meterCapacity;
    juce::AudioBuffer<float> values { 1, qv::meterCapacity };

private:
    struct Slot
    {
        std::array<float, qv::meterCapacity> data {};
        int written = 0;                         // values written at the start of data
        int count = -1;                          // new valueCount; -1 keeps the current one (pushBlock)
        float largestMagnitude = 0.0f;           // of the written values
    };

    // Takes the newest published slot over into `values`, if any. Call with valueLock held.
    void takeOverPublishedValues();
    void publishWrittenSlot() noexcept;
    void foldMissedPeak (float magnitude) noexcept;

    static constexpr int freshBit = 4;
    std::array<Slot, 3> slots;
    int producerIndex = 0;                       // owned by the producer
    int consumerIndex = 2;                       // owned by the consumer
    std::atomic<int> middleIndex { 1 };          // slot index | freshBit when it holds unread values
    std::atomic<float> missedPeak { 0.0f };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvGraphComp)
};
