#include "patterns/QvPelmark_MainPanel.h"

QvPelmark_MainPanel::QvPelmark_MainPanel (juce::AudioProcessorValueTreeState& state, const juce::String& folder)
    : valueTreeState (state), presetFolder (folder)
{
    addAndMakeVisible (presetNameButton);
    loadStepLocks (valueTreeState);
}

QvPelmark_MainPanel::~QvPelmark_MainPanel() = default;

void QvPelmark_MainPanel::paint (juce::Graphics& g)
{
    g.setColour ((*palette)[QvColourPalette::light].withAlpha (0.6f));
    g.setFont ((float) getHeight() * 0.05f);
    g.drawFittedText ("GROOVE", getLocalBounds().reduced (getHeight() / 10), juce::Justification::centred, 1);
}

void QvPelmark_MainPanel::resized()
{
    presetNameButton.setBounds (getWidth() / 3, getHeight() / 40, getWidth() / 3, getHeight() / 16);
}

void QvPelmark_MainPanel::loadStepLocks (juce::AudioProcessorValueTreeState& state)
{
    const auto groove = state.state.getChildWithName ("groove");
    for (int s = 0; s < (int) stepLocks.size(); ++s)
        stepLocks[(size_t) s] = (double) groove.getProperty ("grv_steplock" + juce::String (s + 1), 0.0) > 0.0;
}
