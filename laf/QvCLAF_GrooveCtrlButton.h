#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the groove strip's and the effect page's preset buttons and of the sample-missing
    window's buttons. One shared object per process (juce::SharedResourcePointer); it draws as its
    base until its own drawing comes. */
class QvCLAF_GrooveCtrlButton : public QvCLAF_Base
{
public:
    QvCLAF_GrooveCtrlButton();
    ~QvCLAF_GrooveCtrlButton() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_GrooveCtrlButton)
};
