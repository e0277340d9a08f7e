#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of a step light: the whole label in its background colour. */
class QvCLAF_StepLedLabel2 : public QvCLAF_Base
{
public:
    QvCLAF_StepLedLabel2();
    ~QvCLAF_StepLedLabel2() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_StepLedLabel2)
};
