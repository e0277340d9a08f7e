#pragma once
#include "fxpanels/QvFxPanel_Inert.h"

/** The panel of the noise gate, which the effect chain does not have: built, never bound. */
class QvFxPanel_Gate : public QvFxPanel_Inert
{
public:
    QvFxPanel_Gate();
    ~QvFxPanel_Gate() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_Gate)
};
