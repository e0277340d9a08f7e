#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the editor's sample-name label. One shared object per process (juce::SharedResourcePointer). */
class QvCLAF_SampleNameLabel : public QvCLAF_Base
{
public:
    QvCLAF_SampleNameLabel();
    ~QvCLAF_SampleNameLabel() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_SampleNameLabel)
};
