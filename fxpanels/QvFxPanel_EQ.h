#pragma once
#include "fxpanels/QvFxPanelBase.h"

/** The panel of the three-band EQ. For now a stand-in without controls. */
class QvFxPanel_EQ : public QvFxPanelBase
{
public:
    QvFxPanel_EQ();
    ~QvFxPanel_EQ() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_EQ)
};
