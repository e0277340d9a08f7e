#pragma once
#include "fxpanels/QvFxPanel_ParameterTree.h"

/** The panel of the delay.
    For now a stand-in without controls whose preset tree reads and sets the parameters. */
class QvFxPanel_Delay : public QvFxPanel_ParameterTree
{
public:
    QvFxPanel_Delay();
    ~QvFxPanel_Delay() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_Delay)
};
