/*
 * Places two meters side by side and runs the thread that analyses their values. The thread starts
 * after both meters are registered as its clients and stops before they are destroyed, because it
 * calls into them.
 */
#include "laf/QvLevelMeterUnit.h"

QvLevelMeterUnit::QvLevelMeterUnit (QvMeterFeed& left, QvMeterFeed& right)
    : leftMeter (left),
      rightMeter (right),
      meterThread (std::make_unique<juce::TimeSliceThread> ("Meter Thread"))
{
    for (auto* meter : { &leftMeter, &rightMeter })
    {
        addAndMakeVisible (*meter);
        meter->setInterceptsMouseClicks (false, false);
    }

    for (auto* meter : { &leftMeter, &rightMeter })
        meterThread->addTimeSliceClient (meter, 0);

    // A system that refuses the raised priority still gets its meters analysed.
    if (! meterThread->startThread (juce::Thread::Priority::highest))
        meterThread->startThread();

    // The meters have no size yet, so this only sets colours; their images are built at the first
    // layout.
    for (auto* meter : { &leftMeter, &rightMeter })
        meter->setMeterColour ((*palette)[QvColourPalette::light]);

    setOpaque (true);
}

QvLevelMeterUnit::~QvLevelMeterUnit()
{
    // Each meter's slice is short; the thread is waited for, never killed.
    meterThread->stopThread (-1);
    meterThread.reset();
}

void QvLevelMeterUnit::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::panelGrey]);
}

void QvLevelMeterUnit::resized()
{
    // The one-pixel inset leaves the panel colour visible as a frame.
    const juce::Rectangle<int> inner (1, 1, juce::jmax (getWidth() - 2, 0), juce::jmax (getHeight() - 2, 0));
    layoutBounds = inner;
    layoutBoundsF = inner.toFloat();

    const auto w = inner.getWidth();
    // Both meters take the width right of the split, which leaves a gap between them: an inner
    // width of 50 gives a = 26 and two meters of 24, with 2 pixels free.
    const auto a = (int) ((double) w * 0.53);
    const auto meterWidth = juce::jmax (w - a, 0);

    leftBounds = { inner.getX(), inner.getY(), meterWidth, inner.getHeight() };
    rightBounds = { inner.getX() + a, inner.getY(), meterWidth, inner.getHeight() };

    leftMeter.setBounds (leftBounds);
    rightMeter.setBounds (rightBounds);
}
