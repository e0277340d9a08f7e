#pragma once
#include "fxpanels/QvFxPanelBase.h"

/** The panel of the convolution. For now a stand-in without controls. It takes no part in effect-chain presets. */
class QvFxPanel_Convo : public QvFxPanelBase
{
public:
    QvFxPanel_Convo();
    ~QvFxPanel_Convo() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_Convo)
};
