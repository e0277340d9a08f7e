#pragma once
#include "fxpanels/QvFxPanelBase.h"

/** The panel of the noise gate. For now a stand-in without controls. It takes no part in effect-chain presets. */
class QvFxPanel_Gate : public QvFxPanelBase
{
public:
    QvFxPanel_Gate();
    ~QvFxPanel_Gate() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_Gate)
};
