#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the slice arranger's buttons: a plain vertical gradient with no text. The gradient
    is made again only when the button's size changes. */
class QvCLAF_ArrangerButton : public QvCLAF_Base
{
public:
    QvCLAF_ArrangerButton();
    ~QvCLAF_ArrangerButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    juce::Rectangle<int> gradientBounds;
    juce::ColourGradient cachedGradient;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_ArrangerButton)
};
