/*
 * Copies the newest block of a feed into a value buffer on a background thread and hands it to the
 * subclass's analysis, while a repeating timer runs for as long as the component has a parent.
 */
#include "laf/QvGraphComp.h"

QvGraphComp::QvGraphComp (QvMeterFeed& feedToRead)
    : feed (feedToRead),
      reading (feedToRead.attachReader())
{
    values.clear();
}

QvGraphComp::~QvGraphComp()
{
    stopTimer();

    if (reading)
        feed.detachReader();
}

void QvGraphComp::parentHierarchyChanged()
{
    // The display only needs its timer while the component sits in a unit that shows it.
    if (getParentComponent() != nullptr)
        startTimer (30);
    else
        stopTimer();
}

void QvGraphComp::fillValues (float value)
{
    const juce::ScopedLock sl (valueLock);
    juce::FloatVectorOperations::fill (values.getWritePointer (0), value, valueCount);
    hasNewValues.store (true, std::memory_order_release);
}

int QvGraphComp::useTimeSlice()
{
    // The suspended test comes first, so a suspended component leaves the new-values flag set and
    // analyses those values once it resumes.
    if (! suspended.load()
        && (hasNewValues.exchange (false, std::memory_order_acq_rel) || (reading && feed.hasUnreadBlock())))
    {
        const juce::ScopedLock sl (valueLock);

        if (reading)
            feed.takeNewest (values.getWritePointer (0), valueCount);

        processValues();
    }

    return timeSliceInterval;
}

void QvGraphComp::timerCallback() {}
