#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of a grid row's icon button: the row's icon, chosen by the button's text. */
class QvCLAF_StepParamSvgButton : public QvCLAF_Base
{
public:
    QvCLAF_StepParamSvgButton();
    ~QvCLAF_StepParamSvgButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    // Scratch of the last draw, overwritten by every draw.
    juce::Rectangle<int> bounds;
    juce::Rectangle<float> iconArea;
    juce::Path iconPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_StepParamSvgButton)
};
