#include "patterns/QvTrenzo_Footer_PatternPanel.h"

QvTrenzo_Footer_PatternPanel::QvTrenzo_Footer_PatternPanel (juce::AudioProcessorValueTreeState& state,
                                                            juce::Value chainerPosition)
    : valueTreeState (state), chainerPositionValue (chainerPosition)
{
    juce::ignoreUnused (valueTreeState);
}

QvTrenzo_Footer_PatternPanel::~QvTrenzo_Footer_PatternPanel() = default;

void QvTrenzo_Footer_PatternPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::panelGrey]);
}
