/*
 * Paints a label as a single icon given the label's whole bounds; if the lookup returns null,
 * nothing is drawn.
 */
#include "laf/QvCLAF_InfoLabel.h"
#include "resources/QvIconData.h"

QvCLAF_InfoLabel::QvCLAF_InfoLabel() = default;
QvCLAF_InfoLabel::~QvCLAF_InfoLabel() = default;

void QvCLAF_InfoLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    if (const auto* icon = QvIconData::find ("info"))
    {
        g.setColour (juce::Colour (0xffcccccc));
        icon->fill (g, label.getLocalBounds().toFloat());
    }
}
