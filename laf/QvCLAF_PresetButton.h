#pragma once
#include "laf/QvCLAF_Base.h"

/** The look of the preset bar's buttons and of the overwrite box that the bar opens. Draws as its
    base for now. One shared object per process (juce::SharedResourcePointer). */
class QvCLAF_PresetButton : public QvCLAF_Base
{
public:
    QvCLAF_PresetButton();
    ~QvCLAF_PresetButton() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_PresetButton)
};
