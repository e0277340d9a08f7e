/*
 * Paints a combo box without an arrow. Since drawComboBox ignores the button area it is given,
 * positionComboBoxText can stretch the label over the whole box and centre the text.
 */
#include "laf/QvCLAF_ChainerStepMenu.h"

QvCLAF_ChainerStepMenu::QvCLAF_ChainerStepMenu() = default;
QvCLAF_ChainerStepMenu::~QvCLAF_ChainerStepMenu() = default;

void QvCLAF_ChainerStepMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                           juce::ComboBox& box)
{
    const auto corner = box.findParentComponentOfClass<juce::ChoicePropertyComponent>() != nullptr ? 0.0f : 3.0f;
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId));
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    // The half-pixel inset keeps the 1-pixel outline inside the box.
    g.drawRoundedRectangle (0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f, corner, 1.0f);
}

juce::Font QvCLAF_ChainerStepMenu::getComboBoxFont (juce::ComboBox& box)
{
    // Rounded to whole points: a box 30 high gives 14.7, so 15.
    const auto points = (float) juce::roundToInt (0.49f * (float) box.getHeight());
    return juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (points);
}

void QvCLAF_ChainerStepMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    label.setBounds (1, 1, box.getWidth() - 1, box.getHeight() - 1);
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centred);
    label.setMinimumHorizontalScale (0.1f);
}
