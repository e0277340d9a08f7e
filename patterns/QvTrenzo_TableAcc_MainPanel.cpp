#include "patterns/QvTrenzo_TableAcc_MainPanel.h"

QvTrenzo_TableAcc_MainPanel::QvTrenzo_TableAcc_MainPanel (juce::AudioProcessorValueTreeState& state)
    : valueTreeState (state)
{
    juce::ignoreUnused (valueTreeState);
}

QvTrenzo_TableAcc_MainPanel::~QvTrenzo_TableAcc_MainPanel() = default;

void QvTrenzo_TableAcc_MainPanel::paint (juce::Graphics& g)
{
    g.setColour ((*palette)[QvColourPalette::light].withAlpha (0.6f));
    g.setFont ((float) getHeight() * 0.05f);
    g.drawFittedText ("TABLE / ACCENT", getLocalBounds().reduced (getHeight() / 10), juce::Justification::centred, 1);
}
