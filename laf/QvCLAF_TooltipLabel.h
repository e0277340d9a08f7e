#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the editor's tooltip read-out: one line of bold text on the label's background. One
    shared object per process (juce::SharedResourcePointer). */
class QvCLAF_TooltipLabel : public QvCLAF_Base
{
public:
    QvCLAF_TooltipLabel();
    ~QvCLAF_TooltipLabel() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;
    /** The label's own font. */
    juce::Font getLabelFont (juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_TooltipLabel)
};
