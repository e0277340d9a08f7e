#pragma once
#include "laf/QvMeter.h"
#include "laf/QvTrenzo_GuiBase.h"

/** The processor's two level meters side by side, and the "Meter Thread" that analyses them while
    this unit exists. The meters belong to the processor and outlive every unit that shows them. */
class QvLevelMeterUnit : public QvTrenzo_GuiBase
{
public:
    QvLevelMeterUnit (QvMeter& left, QvMeter& right);
    ~QvLevelMeterUnit() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void updateContent() override {}

    const juce::TimeSliceThread& getMeterThread() const noexcept { return *meterThread; }

    juce::Rectangle<int> leftBounds, rightBounds;

private:
    QvMeter* leftMeter;
    QvMeter* rightMeter;
    std::unique_ptr<juce::TimeSliceThread> meterThread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvLevelMeterUnit)
};
