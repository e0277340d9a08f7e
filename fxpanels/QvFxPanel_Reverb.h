#pragma once
#include "fxpanels/QvFxPanelBase.h"

/** The panel of the reverb. For now a stand-in without controls. */
class QvFxPanel_Reverb : public QvFxPanelBase
{
public:
    QvFxPanel_Reverb();
    ~QvFxPanel_Reverb() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_Reverb)
};
