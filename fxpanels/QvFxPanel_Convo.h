#pragma once
#include "fxpanels/QvFxPanel_Inert.h"

/** The panel of the convolution, which the effect chain does not have: built, never bound. It
    paints no background under its frame. */
class QvFxPanel_Convo : public QvFxPanel_Inert
{
public:
    QvFxPanel_Convo();
    ~QvFxPanel_Convo() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_Convo)
};
