#pragma once
#include "fxpanels/QvFxPanelBase.h"

/** The panel of the delay. For now a stand-in without controls. */
class QvFxPanel_Delay : public QvFxPanelBase
{
public:
    QvFxPanel_Delay();
    ~QvFxPanel_Delay() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_Delay)
};
