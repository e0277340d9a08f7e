#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the step grid's highlight: a hollow frame in the label's background colour. */
class QvCLAF_StepLedLabel : public QvCLAF_Base
{
public:
    QvCLAF_StepLedLabel();
    ~QvCLAF_StepLedLabel() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_StepLedLabel)
};
