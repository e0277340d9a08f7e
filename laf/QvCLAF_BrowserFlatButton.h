#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the sample browser's Preview, Load and Stop buttons: a flat face with a darker bottom
    edge, an icon chosen by the exact button text, and the text at the right ("Stop" shows its icon
    only). A disabled button draws its icon and text at 30 % of their alpha. */
class QvCLAF_BrowserFlatButton : public QvCLAF_Base
{
public:
    QvCLAF_BrowserFlatButton();
    ~QvCLAF_BrowserFlatButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_BrowserFlatButton)
};
