#pragma once

#include <atomic>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/rt/QvMeterFeed.h"

// Base of components that display values produced on the audio thread and analysed on a background
// time-slice thread. The level meter (QvMeter) is its one subclass.
//
// The audio thread writes into a QvMeterFeed that the processor owns; the "Meter Thread"
// (useTimeSlice) takes the feed's newest block over into `values` under `valueLock` and then calls
// processValues while holding it. `valueLock` is therefore only ever taken by non-audio threads
// (the time-slice thread, fillValues). The component attaches to the feed as its reader for its
// lifetime; a second component on the same feed reads nothing.
class QvGraphComp : public juce::Component,
                    public juce::TimeSliceClient,
                    public juce::Timer
{
public:
    explicit QvGraphComp (QvMeterFeed& feedToRead);
    ~QvGraphComp() override;

    //==============================================================================================
    // New virtual operations, in slot order.

    // Analyses the first valueCount values of `values`. Called on the time-slice thread with
    // valueLock held.
    virtual void processValues() = 0;

    // Any non-audio thread: sets the first valueCount values to `value`.
    virtual void fillValues (float value);

    //==============================================================================================
    // juce::TimeSliceClient: on the "Meter Thread"; always asks for the next call in 5 ms.
    int useTimeSlice() override;

    // juce::Timer: 30 ms while the component has a parent, does nothing here (subclasses override it).
    void timerCallback() override;
    void parentHierarchyChanged() override;

    /** The largest magnitude of the blocks the feed lost unread since the last call, then 0. */
    float takeMissedPeak() noexcept { return reading ? feed.takeMissedPeak() : 0.0f; }

    bool isReadingFeed() const noexcept { return reading; }

    void setSuspended (bool shouldBeSuspended) noexcept { suspended.store (shouldBeSuspended); }
    bool isSuspended() const noexcept                   { return suspended.load(); }

    //==============================================================================================
    juce::CriticalSection valueLock;             // guards values and valueCount (never on the audio thread)
    std::atomic<bool> hasNewValues { true };
    std::atomic<bool> suspended { false };
    int timeSliceInterval = 5;
    int valueCount = qv::meterCapacity;
    juce::AudioBuffer<float> values { 1, qv::meterCapacity };

private:
    QvMeterFeed& feed;
    const bool reading;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvGraphComp)
};
