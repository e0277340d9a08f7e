#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the sample browser's "Up" and "Menu" buttons: an arrow or three bars, chosen by the
    button's text; any other text is drawn as text. */
class QvCLAF_ChangeRootButton : public QvCLAF_Base
{
public:
    QvCLAF_ChangeRootButton();
    ~QvCLAF_ChangeRootButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_ChangeRootButton)
};
