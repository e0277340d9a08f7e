#pragma once
#include "fxpanels/QvFxPanel_ParameterTree.h"

/** The panel of the lo-fi effect.
    For now a stand-in without controls whose preset tree reads and sets the parameters. */
class QvFxPanel_Lofi : public QvFxPanel_ParameterTree
{
public:
    QvFxPanel_Lofi();
    ~QvFxPanel_Lofi() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_Lofi)
};
