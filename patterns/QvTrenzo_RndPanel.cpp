#include "patterns/QvTrenzo_RndPanel.h"

const juce::StringArray QvTrenzo_RndPanel::targetKeys { "rndtarget_slice", "rndtarget_onoff", "rndtarget_div",
                                                        "rndtarget_shape", "rndtarget_rev", "rndtarget_pitch",
                                                        "rndtarget_prob", "rndtarget_atk", "rndtarget_gate",
                                                        "rndtarget_lev" };

QvTrenzo_RndPanel::QvTrenzo_RndPanel() = default;
QvTrenzo_RndPanel::~QvTrenzo_RndPanel() = default;

void QvTrenzo_RndPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::toolRnd]);
    g.setColour ((*palette)[QvColourPalette::light]);
    g.setFont ((float) getHeight() * 0.12f);
    g.drawFittedText ("RND", getLocalBounds().reduced (getHeight() / 10), juce::Justification::centredTop, 1);
}

void QvTrenzo_RndPanel::loadFromState (juce::AudioProcessorValueTreeState& state)
{
    const auto stepctrl = state.state.getChildWithName ("stepctrl");
    for (int r = 0; r < targetKeys.size(); ++r)
        targets[(size_t) r] = (double) stepctrl.getProperty (juce::Identifier (targetKeys[r]), 0.0) > 0.0;
    range = (double) stepctrl.getProperty ("rndrange", 1.0);
}
