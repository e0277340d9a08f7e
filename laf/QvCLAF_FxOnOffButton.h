#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of an effect panel's on/off switch: an outlined pill in one colour with a dot and "ON" or "OFF". */
class QvCLAF_FxOnOffButton : public QvCLAF_Base
{
public:
    QvCLAF_FxOnOffButton();
    ~QvCLAF_FxOnOffButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_FxOnOffButton)
};
