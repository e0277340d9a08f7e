#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the sample view's editable zoom factor: the text in the label's colours, and only the
    background while the label is being edited, where the editor shows the text. */
class QvCLAF_ZoomFactorLabel : public QvCLAF_Base
{
public:
    QvCLAF_ZoomFactorLabel();
    ~QvCLAF_ZoomFactorLabel() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_ZoomFactorLabel)
};
