#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the editor's sample-file line: the caption "Sample File  :  " in the left quarter and the
    file name centred in a rounded field, shortened with an ellipsis when it does not fit. One
    shared object per process (juce::SharedResourcePointer). */
class QvCLAF_SampleNameLabel : public QvCLAF_Base
{
public:
    QvCLAF_SampleNameLabel();
    ~QvCLAF_SampleNameLabel() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;
    /** The label's own font. */
    juce::Font getLabelFont (juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_SampleNameLabel)
};
