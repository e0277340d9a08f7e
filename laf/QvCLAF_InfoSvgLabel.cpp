/*
 * Paints a label as one icon in a fixed colour, ignoring the label's own colours; a null lookup
 * leaves it blank.
 */
#include "laf/QvCLAF_InfoSvgLabel.h"
#include "resources/QvIconData.h"

QvCLAF_InfoSvgLabel::QvCLAF_InfoSvgLabel() = default;
QvCLAF_InfoSvgLabel::~QvCLAF_InfoSvgLabel() = default;

void QvCLAF_InfoSvgLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    if (const auto* icon = QvIconData::find ("info"))
    {
        g.setColour (juce::Colour (0xffcccccc));
        icon->fill (g, label.getLocalBounds().toFloat());
    }
}
