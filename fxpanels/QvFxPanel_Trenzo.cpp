#include "fxpanels/QvFxPanel_Trenzo.h"

QvFxPanel_Trenzo::QvFxPanel_Trenzo (juce::AudioProcessorValueTreeState& state, juce::Value fxOrder,
                                    const juce::String& folder)
    : valueTreeState (state), fxOrderValue (fxOrder), presetFolder (folder)
{
    juce::ignoreUnused (valueTreeState);
    addAndMakeVisible (presetNameButton);
}

QvFxPanel_Trenzo::~QvFxPanel_Trenzo() = default;

void QvFxPanel_Trenzo::paint (juce::Graphics& g)
{
    g.setColour ((*palette)[QvColourPalette::light].withAlpha (0.6f));
    g.setFont ((float) getHeight() * 0.05f);
    g.drawFittedText ("EFFECTS  " + fxOrderValue.toString(), getLocalBounds().reduced (getHeight() / 10),
                      juce::Justification::centred, 1);
}

void QvFxPanel_Trenzo::resized()
{
    presetNameButton.setBounds (getWidth() / 3, getHeight() / 40, getWidth() / 3, getHeight() / 16);
}
