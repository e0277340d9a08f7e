/*
 * Joins three gain knobs and three frequency knobs to the shared base helpers. The order in
 * knobs() carries the meaning: it pairs each knob with its ID for binding and presets, and it puts
 * each band in its own column. Clicks on the on/off button and the end of binding both refresh
 * which knobs are enabled.
 */
#include "fxpanels/QvFxPanel_EQ.h"

QvFxPanel_EQ::QvFxPanel_EQ() : QvFxPanelBase ("eq")
{
    const auto accent = (*palette)[QvColourPalette::fxEq];
    setupFxKnob (lowGainKnob, &fxKnobBiLook.get(), "LOW", "Low Gain  :  sets the gain of lo band", accent);
    setupFxKnob (midGainKnob, &fxKnobBiLook.get(), "MID", "Mid Gain  :  ", accent);
    setupFxKnob (highGainKnob, &fxKnobBiLook.get(), "HIGH", "High Gain  :  ", accent);
    setupFxKnob (lowFreqKnob, &fxKnobLook.get(), "FREQ", "Low Freq  :  ", accent);
    setupFxKnob (midFreqKnob, &fxKnobLook.get(), "FREQ", "Mid Freq  :  ", accent);
    setupFxKnob (highFreqKnob, &fxKnobLook.get(), "FREQ", "High Freq  :  ", accent);
    setupOnOffButton (onOffButton, &onOffLook.get());
    onOffButton.onClick = [this] { updateEnabledState(); };
    setOpaque (true);
}

QvFxPanel_EQ::~QvFxPanel_EQ() = default;

juce::Array<juce::Slider*> QvFxPanel_EQ::knobs()
{
    // Gains come first and frequencies after, so with three columns knob i + 3 lies below knob i:
    // midFreqKnob at 4 is under midGainKnob at 1. The IDs follow the same order one place later,
    // so midFreqKnob takes paramIds[5], "fx_eq_midfreq".
    return { &lowGainKnob, &midGainKnob, &highGainKnob, &lowFreqKnob, &midFreqKnob, &highFreqKnob };
}

juce::ValueTree QvFxPanel_EQ::getStateTree()
{
    return writeTree (onOffAndKnobs (paramIds, knobs()));
}

void QvFxPanel_EQ::loadFromTree (const juce::ValueTree& tree)
{
    readTree (tree, onOffAndKnobs (paramIds, knobs()));
}

void QvFxPanel_EQ::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    bindInOrder (state, paramIds, knobs(), onOffAttachment, knobAttachments);
}

void QvFxPanel_EQ::updateEnabledState()
{
    enableWhileOn (knobs());
}

void QvFxPanel_EQ::paint (juce::Graphics& g)
{
    fillAndDrawFrame (g, "3 BAND EQ", QvColourPalette::fxEq);
}

void QvFxPanel_EQ::computeLayout()
{
    if (layoutFrame())
        layoutKnobGrid (3, 0.3f);
}

void QvFxPanel_EQ::resized()
{
    computeLayout();
    // Runs even when computeLayout() found the bounds unchanged, using the cells kept from the
    // last pass.
    placeKnobs (knobs());
}
