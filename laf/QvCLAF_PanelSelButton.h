#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the footer's page buttons ("MAIN", "PATTERN", "MIDI"). One shared object per process
    (juce::SharedResourcePointer). */
class QvCLAF_PanelSelButton : public QvCLAF_Base
{
public:
    QvCLAF_PanelSelButton();
    ~QvCLAF_PanelSelButton() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_PanelSelButton)
};
