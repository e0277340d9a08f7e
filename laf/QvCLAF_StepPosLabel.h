#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the step-position read-out: large bold text filling the label's height. */
class QvCLAF_StepPosLabel : public QvCLAF_Base
{
public:
    QvCLAF_StepPosLabel();
    ~QvCLAF_StepPosLabel() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_StepPosLabel)
};
