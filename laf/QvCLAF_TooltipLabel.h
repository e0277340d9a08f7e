#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the editor's tooltip read-out. One shared object per process (juce::SharedResourcePointer). */
class QvCLAF_TooltipLabel : public QvCLAF_Base
{
public:
    QvCLAF_TooltipLabel();
    ~QvCLAF_TooltipLabel() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_TooltipLabel)
};
