#pragma once
#include "laf/QvMeter.h"
#include "laf/QvTrenzo_GuiBase.h"

/** The two level meters side by side over the processor's feeds of its output channels, and the
    "Meter Thread" that analyses them while this unit exists. */
class QvLevelMeterUnit : public QvTrenzo_GuiBase
{
public:
    QvLevelMeterUnit (QvMeterFeed& left, QvMeterFeed& right);
    ~QvLevelMeterUnit() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void updateContent() override {}

    const juce::TimeSliceThread& getMeterThread() const noexcept { return *meterThread; }
    QvMeter& getMeter (int channel) noexcept { return channel == 0 ? leftMeter : rightMeter; }

    juce::Rectangle<int> leftBounds, rightBounds;

private:
    QvMeter leftMeter, rightMeter;
    // Declared after the meters: it stops before they go.
    std::unique_ptr<juce::TimeSliceThread> meterThread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvLevelMeterUnit)
};
