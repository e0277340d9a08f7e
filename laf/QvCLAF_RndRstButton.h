#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the pattern tools' buttons: chevrons for "<" and ">", plain bold text otherwise. */
class QvCLAF_RndRstButton : public QvCLAF_Base
{
public:
    QvCLAF_RndRstButton();
    ~QvCLAF_RndRstButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_RndRstButton)
};
