#pragma once
#include "fxpanels/QvFxPanelBase.h"

/** The panel of the compressor. For now a stand-in without controls. */
class QvFxPanel_Comp : public QvFxPanelBase
{
public:
    QvFxPanel_Comp();
    ~QvFxPanel_Comp() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_Comp)
};
