#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the flat text buttons of the sample view, the detector strip and the overwrite box: an
    unfilled rounded outline, squared where the button joins a neighbour, and its text; a disabled
    button shows a faint outline and no text. */
class QvCLAF_FlatButton : public QvCLAF_Base
{
public:
    QvCLAF_FlatButton();
    ~QvCLAF_FlatButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    /** The font's point height as a share of the text area's height, by button text. */
    static float textFactorFor (const juce::String& text);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_FlatButton)
};
