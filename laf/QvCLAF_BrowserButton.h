#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the editor's BROWSER and previous/next sample buttons: the preset bar's body with the
    round chevrons or the text. One shared object per process (juce::SharedResourcePointer). */
class QvCLAF_BrowserButton : public QvCLAF_Base
{
public:
    QvCLAF_BrowserButton();
    ~QvCLAF_BrowserButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_BrowserButton)
};
