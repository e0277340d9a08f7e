#pragma once
#include "fxpanels/QvFxPanelBase.h"

/** The panel of the lo-fi effect. For now a stand-in without controls. */
class QvFxPanel_Lofi : public QvFxPanelBase
{
public:
    QvFxPanel_Lofi();
    ~QvFxPanel_Lofi() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_Lofi)
};
