#pragma once
#include "fxpanels/QvFxPanelBase.h"

/** The panel of the comb modulation effect. For now a stand-in without controls. */
class QvFxPanel_ModFX : public QvFxPanelBase
{
public:
    QvFxPanel_ModFX();
    ~QvFxPanel_ModFX() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_ModFX)
};
