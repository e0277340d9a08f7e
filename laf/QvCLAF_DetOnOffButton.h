#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the detector toggle: a rounded outline, filled when on, that always reads "Detector"
    whatever the button's text. One shared object per process (juce::SharedResourcePointer). */
class QvCLAF_DetOnOffButton : public QvCLAF_Base
{
public:
    QvCLAF_DetOnOffButton();
    ~QvCLAF_DetOnOffButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_DetOnOffButton)
};
