#pragma once
#include "fxpanels/QvFxPanelBase.h"

/** The panel of the drive. For now a stand-in without controls. */
class QvFxPanel_Drive : public QvFxPanelBase
{
public:
    QvFxPanel_Drive();
    ~QvFxPanel_Drive() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_Drive)
};
