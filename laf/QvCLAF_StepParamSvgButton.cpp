/*
 * Fills a plain ground and then the icon that QvStepRowIcon places for the button's text. The text
 * serves only as a key, so drawButtonText is empty to keep it from being printed over the icon.
 */
#include "laf/QvCLAF_StepParamSvgButton.h"
#include "laf/QvStepRowIcon.h"

QvCLAF_StepParamSvgButton::QvCLAF_StepParamSvgButton() = default;
QvCLAF_StepParamSvgButton::~QvCLAF_StepParamSvgButton() = default;

void QvCLAF_StepParamSvgButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                      bool, bool)
{
    bounds = button.getLocalBounds();
    auto placed = QvStepRowIcon::place (button.getButtonText(), bounds.toFloat(), true);
    iconArea = placed.area;
    // The path is moved, not copied, as placed is not read again.
    iconPath = std::move (placed.path);

    g.setColour (button.findColour (juce::TextButton::buttonColourId));
    g.fillRect (bounds);
    g.setColour (button.findColour (juce::TextButton::textColourOffId));
    g.fillPath (iconPath);
}

void QvCLAF_StepParamSvgButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
