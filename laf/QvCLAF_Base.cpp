#include "laf/QvCLAF_Base.h"

QvCLAF_Base::QvCLAF_Base() = default;
QvCLAF_Base::~QvCLAF_Base() = default;

juce::Font QvCLAF_Base::getLabelFont (juce::Label& label)
{
    return juce::Font (juce::jmax (1.0f, (float) label.getHeight() * 0.75f));
}

juce::Font QvCLAF_Base::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return juce::Font (juce::jmax (1.0f, (float) buttonHeight * 0.6f));
}
