#include "patterns/QvTrenzo_RotPanel.h"

const juce::StringArray QvTrenzo_RotPanel::rowKeys { "rot_slice", "rot_onoff", "rot_div", "rot_shape", "rot_rev",
                                                     "rot_pitch", "rot_prob", "rot_atk", "rot_gate", "rot_lev" };

QvTrenzo_RotPanel::QvTrenzo_RotPanel() = default;
QvTrenzo_RotPanel::~QvTrenzo_RotPanel() = default;

void QvTrenzo_RotPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::toolRot]);
    g.setColour ((*palette)[QvColourPalette::light]);
    g.setFont ((float) getHeight() * 0.12f);
    g.drawFittedText ("ROT", getLocalBounds().reduced (getHeight() / 10), juce::Justification::centredTop, 1);
}

void QvTrenzo_RotPanel::loadFromState (juce::AudioProcessorValueTreeState& state)
{
    const auto stepctrl = state.state.getChildWithName ("stepctrl");
    for (int r = 0; r < rowKeys.size(); ++r)
        rows[(size_t) r] = (double) stepctrl.getProperty (juce::Identifier (rowKeys[r]), 0.0) > 0.0;
}
