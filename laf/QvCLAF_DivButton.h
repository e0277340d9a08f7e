#pragma once
#include "laf/QvCLAF_Base.h"
#include "laf/QvDivisionIcons.h"

/** The item buttons of a sub-division popup grid ("1" to "8"), drawn as division icons. One per popup. */
class QvCLAF_DivButton : public QvCLAF_Base
{
public:
    QvCLAF_DivButton();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    QvDivisionIcons divisionIcons;
    juce::StringArray itemNumbers;
};
