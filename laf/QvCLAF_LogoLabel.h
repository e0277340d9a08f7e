#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the editor's two logo labels: one line of bold text on the label's background. One
    shared object per process (juce::SharedResourcePointer). */
class QvCLAF_LogoLabel : public QvCLAF_Base
{
public:
    QvCLAF_LogoLabel();
    ~QvCLAF_LogoLabel() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;
    /** The label's own font. */
    juce::Font getLabelFont (juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_LogoLabel)
};
