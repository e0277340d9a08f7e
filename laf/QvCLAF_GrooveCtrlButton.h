#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the preset strips' and the message windows' buttons: a rounded body, lighter under the
    mouse and framed in green when toggled; "Menu", "<" and ">" draw icons, "Preset" a larger text
    than the others. One shared object per process (juce::SharedResourcePointer). */
class QvCLAF_GrooveCtrlButton : public QvCLAF_Base
{
public:
    QvCLAF_GrooveCtrlButton();
    ~QvCLAF_GrooveCtrlButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_GrooveCtrlButton)
};
