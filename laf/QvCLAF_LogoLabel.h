#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the editor's two logo labels. One shared object per process (juce::SharedResourcePointer). */
class QvCLAF_LogoLabel : public QvCLAF_Base
{
public:
    QvCLAF_LogoLabel();
    ~QvCLAF_LogoLabel() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_LogoLabel)
};
