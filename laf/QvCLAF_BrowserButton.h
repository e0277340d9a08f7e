#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the editor's BROWSER and previous/next sample buttons. One shared object per process (juce::SharedResourcePointer). */
class QvCLAF_BrowserButton : public QvCLAF_Base
{
public:
    QvCLAF_BrowserButton();
    ~QvCLAF_BrowserButton() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_BrowserButton)
};
