#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the sample view's zoom buttons: a magnifier with a plus for the text "Up", with a minus
    for any other text; filled when enabled, only outlined when disabled. The text itself is not drawn. */
class QvCLAF_ScaleButton : public QvCLAF_Base
{
public:
    QvCLAF_ScaleButton();
    ~QvCLAF_ScaleButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_ScaleButton)
};
