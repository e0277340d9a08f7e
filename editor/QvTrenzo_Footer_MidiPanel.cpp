#include "editor/QvTrenzo_Footer_MidiPanel.h"

QvTrenzo_Footer_MidiPanel::QvTrenzo_Footer_MidiPanel (juce::AudioProcessorValueTreeState&, juce::MidiKeyboardState&)
{
    setOpaque (true);
}

QvTrenzo_Footer_MidiPanel::~QvTrenzo_Footer_MidiPanel() = default;

void QvTrenzo_Footer_MidiPanel::refreshFromState (juce::AudioProcessorValueTreeState&) {}

void QvTrenzo_Footer_MidiPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::panelGrey]);
}
