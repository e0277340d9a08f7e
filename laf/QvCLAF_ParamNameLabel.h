#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of parameter names under the footers' and slice editor's controls. Text sized by the label's height,
    centred on one line and squeezed rather than wrapped. */
class QvCLAF_ParamNameLabel : public QvCLAF_Base
{
public:
    QvCLAF_ParamNameLabel();
    ~QvCLAF_ParamNameLabel() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_ParamNameLabel)
};
