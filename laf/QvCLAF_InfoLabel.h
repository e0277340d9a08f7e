#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the sample view's information label: the info disc in light grey, without the text. */
class QvCLAF_InfoLabel : public QvCLAF_Base
{
public:
    QvCLAF_InfoLabel();
    ~QvCLAF_InfoLabel() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_InfoLabel)
};
