#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the editor's information icon: the info disc in light grey, without the text. One shared
    object per process (juce::SharedResourcePointer). */
class QvCLAF_InfoSvgLabel : public QvCLAF_Base
{
public:
    QvCLAF_InfoSvgLabel();
    ~QvCLAF_InfoSvgLabel() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_InfoSvgLabel)
};
