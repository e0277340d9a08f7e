/*
 * Paints a button as a gradient from light at the top to dark at the bottom, kept between paints.
 */
#include "laf/QvCLAF_ArrangerButton.h"

QvCLAF_ArrangerButton::QvCLAF_ArrangerButton() = default;
QvCLAF_ArrangerButton::~QvCLAF_ArrangerButton() = default;

void QvCLAF_ArrangerButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                  bool)
{
    const auto bounds = button.getLocalBounds();
    // Local bounds start at 0, 0, so moving a button keeps the gradient; buttons of different
    // sizes sharing this look rebuild it in turn.
    if (bounds != gradientBounds)
    {
        gradientBounds = bounds;
        const auto colour = button.findColour (juce::TextButton::buttonColourId);
        const auto x = (float) (bounds.getWidth() / 2);
        cachedGradient = juce::ColourGradient (colour.brighter (0.9f), x, 0.0f, colour.darker (0.9f), x,
                                               (float) bounds.getHeight(), false);
    }
    g.setGradientFill (cachedGradient);
    g.fillAll();
}

// Left empty to keep the base look from drawing the button's text.
void QvCLAF_ArrangerButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
