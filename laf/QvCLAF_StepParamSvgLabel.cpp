/*
 * Fills a label's ground and then the icon that QvStepRowIcon places for its text; the text is a
 * key and is not itself drawn.
 */
#include "laf/QvCLAF_StepParamSvgLabel.h"
#include "laf/QvStepRowIcon.h"

QvCLAF_StepParamSvgLabel::QvCLAF_StepParamSvgLabel() = default;
QvCLAF_StepParamSvgLabel::~QvCLAF_StepParamSvgLabel() = default;

void QvCLAF_StepParamSvgLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    bounds = label.getLocalBounds();
    auto placed = QvStepRowIcon::place (label.getText(), bounds.toFloat(), false);
    iconArea = placed.area;
    // Moving spares a copy of the path's points, and placed is not used after this.
    iconPath = std::move (placed.path);

    g.setColour (label.findColour (juce::Label::backgroundColourId));
    g.fillRect (bounds);
    g.setColour (label.findColour (juce::Label::textColourId));
    g.fillPath (iconPath);
}
